/* Stock on hand. The same model as P_STOCK_ROWS: the opening balances of one working period
   plus that period's movements, so the cost follows one period, not the whole history. */

/* The period's documents by date, and the receiving side of transfers. The foreign keys
   already index DOCS.RPERIOD_ID, DOCS.SKLADKOR_ID, MOVES.DOC_ID and OSTATOK.RPERIOD_ID. */
CREATE INDEX IDX_DOCS_PERIOD_DATE ON DOCS (RPERIOD_ID, DATEDOC);
CREATE INDEX IDX_OSTATOK_PERIOD_SKLAD ON OSTATOK (RPERIOD_ID, SKLAD_ID);
COMMIT;

SET TERM ^ ;

/* The movements of a working period at a warehouse (-2: every warehouse): its documents
   dated before DATE_BEFORE (NULL: all of them), one row per line and warehouse it touches.
   Goods leave or arrive at the document's warehouse by the sign of the kind's OPER
   (component lines of assemblies and dismantlings the other way); a transfer and its return
   also arrive at SKLADKOR_ID, in the place SLOCATKOR_ID. DIR is 1 where goods arrive and -1
   where they leave, KOLVO and SUMMA carry that sign. A line without a storage place lies at
   the warehouse itself, so SLOCAT_ID is always a storage place. These are the only sign
   rules of the stock: the batches, the turnover and the goods card read them from here. */
CREATE PROCEDURE P_STOCK_MOVES (RP_ID INTEGER, DATE_BEFORE DATE, SKL_ID INTEGER)
RETURNS (
    DOC_ID          INTEGER,
    KINDDOC_ID      SMALLINT,
    DATEDOC         DATE,
    ELEMENT_ID      INTEGER,
    EDIZM_ID        SMALLINT,
    SLOCAT_ID       INTEGER,
    PARAM1_ID       INTEGER,
    PARAM2_ID       INTEGER,
    PARAM3_ID       INTEGER,
    PARAM4_ID       INTEGER,
    SERIAL          VARCHAR(30),
    SKLAD_ID        INTEGER,
    DIR             SMALLINT,
    KOLVO           NUMERIC(18,3),
    SUMMA           NUMERIC(18,2))
AS
BEGIN
  /* the document's own warehouse */
  FOR SELECT D.ID, D.KINDDOC_ID, D.DATEDOC, M.ELEMENT_ID, M.EDIZM_ID, COALESCE(M.SLOCAT_ID, D.SKLAD_ID),
             M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, M.PARAM4_ID, M.SERIAL, D.SKLAD_ID,
             K.OPER * M.DIR_FLAG, M.KOLVO * K.OPER * M.DIR_FLAG, M.SUMMA * K.OPER * M.DIR_FLAG
        FROM DOCS D
        JOIN KINDDOC K ON K.ID = D.KINDDOC_ID
        JOIN MOVES M ON M.DOC_ID = D.ID
       WHERE D.RPERIOD_ID = :RP_ID AND (D.DATEDOC < :DATE_BEFORE OR :DATE_BEFORE IS NULL)
         AND K.OPER <> 0 AND (D.SKLAD_ID = :SKL_ID OR :SKL_ID = -2)
        INTO :DOC_ID, :KINDDOC_ID, :DATEDOC, :ELEMENT_ID, :EDIZM_ID, :SLOCAT_ID,
             :PARAM1_ID, :PARAM2_ID, :PARAM3_ID, :PARAM4_ID, :SERIAL, :SKLAD_ID, :DIR, :KOLVO, :SUMMA
  DO
    SUSPEND;

  /* the receiving side of a transfer and of its return */
  FOR SELECT D.ID, D.KINDDOC_ID, D.DATEDOC, M.ELEMENT_ID, M.EDIZM_ID, COALESCE(M.SLOCATKOR_ID, D.SKLADKOR_ID),
             M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, M.PARAM4_ID, M.SERIAL, D.SKLADKOR_ID,
             -K.OPER, -M.KOLVO * K.OPER, -M.SUMMA * K.OPER
        FROM DOCS D
        JOIN KINDDOC K ON K.ID = D.KINDDOC_ID
        JOIN MOVES M ON M.DOC_ID = D.ID
       WHERE D.RPERIOD_ID = :RP_ID AND (D.DATEDOC < :DATE_BEFORE OR :DATE_BEFORE IS NULL)
         AND D.KINDDOC_ID IN (5, 6) AND M.DIR_FLAG = 1
         AND (D.SKLADKOR_ID = :SKL_ID OR (:SKL_ID = -2 AND D.SKLADKOR_ID IS NOT NULL))
        INTO :DOC_ID, :KINDDOC_ID, :DATEDOC, :ELEMENT_ID, :EDIZM_ID, :SLOCAT_ID,
             :PARAM1_ID, :PARAM2_ID, :PARAM3_ID, :PARAM4_ID, :SERIAL, :SKLAD_ID, :DIR, :KOLVO, :SUMMA
  DO
    SUSPEND;
END^

/* The batches of a working period at a warehouse (-2: every warehouse): the period's opening
   balances plus its movements dated before DATE_BEFORE (NULL: all of them, P_STOCK_MOVES),
   one row per warehouse and batch: goods, unit, parameters (-1 when none), storage place and
   serial. Batches whose quantity and sum are both zero are left out. Every stock procedure
   below reads stock through this one. */
CREATE PROCEDURE P_STOCK_BATCHES (RP_ID INTEGER, DATE_BEFORE DATE, SKL_ID INTEGER)
RETURNS (
    ELEMENT_ID      INTEGER,
    EDIZM_ID        SMALLINT,
    SLOCAT_ID       INTEGER,
    PARAM1_ID       INTEGER,
    PARAM2_ID       INTEGER,
    PARAM3_ID       INTEGER,
    PARAM4_ID       INTEGER,
    SERIAL          VARCHAR(30),
    SKLAD_ID        INTEGER,
    KOLVO           NUMERIC(18,3),
    SUMMA           NUMERIC(18,2))
AS
BEGIN
  FOR SELECT U.ELEMENT_ID, U.EDIZM_ID, U.SL, U.P1, U.P2, U.P3, U.P4, U.SERIAL, U.SK,
             SUM(U.KOLVO), SUM(U.SUMMA)
        FROM (
          /* opening balances of the period */
          SELECT O.ELEMENT_ID, O.EDIZM_ID, O.PARAM1_ID AS P1, O.PARAM2_ID AS P2,
                 O.PARAM3_ID AS P3, O.PARAM4_ID AS P4, COALESCE(O.SLOCAT_ID, O.SKLAD_ID) AS SL,
                 O.SERIAL, CAST(O.SKLAD_ID AS INTEGER) AS SK,
                 CAST(O.KOLVO AS NUMERIC(18,3)) AS KOLVO, CAST(O.SUMMA AS NUMERIC(18,2)) AS SUMMA
            FROM OSTATOK O
           WHERE O.RPERIOD_ID = :RP_ID AND (O.SKLAD_ID = :SKL_ID OR :SKL_ID = -2)
          UNION ALL
          SELECT S.ELEMENT_ID, S.EDIZM_ID, S.PARAM1_ID, S.PARAM2_ID, S.PARAM3_ID, S.PARAM4_ID,
                 S.SLOCAT_ID, S.SERIAL, S.SKLAD_ID, S.KOLVO, S.SUMMA
            FROM P_STOCK_MOVES(:RP_ID, :DATE_BEFORE, :SKL_ID) S
        ) U
       GROUP BY U.ELEMENT_ID, U.EDIZM_ID, U.SL, U.P1, U.P2, U.P3, U.P4, U.SERIAL, U.SK
      HAVING SUM(U.KOLVO) <> 0 OR SUM(U.SUMMA) <> 0
        INTO :ELEMENT_ID, :EDIZM_ID, :SLOCAT_ID, :PARAM1_ID, :PARAM2_ID, :PARAM3_ID, :PARAM4_ID, :SERIAL,
             :SKLAD_ID, :KOLVO, :SUMMA
  DO
    SUSPEND;
END^

/* Goods on hand at a warehouse (-2: all warehouses) at the end of a date, one row per batch,
   from the working period the date falls in. A line without a unit counts in the goods'
   default unit. */
CREATE PROCEDURE P_REPNALICH1 (DATENAL DATE, SKLAD_ID INTEGER)
RETURNS (
    ELEMENT_ID      INTEGER,
    EDIZM_ID        SMALLINT,
    SLOCAT_ID       INTEGER,
    PARAM1_ID       INTEGER,
    PARAM2_ID       INTEGER,
    PARAM3_ID       INTEGER,
    PARAM4_ID       INTEGER,
    SERIAL          VARCHAR(30),
    KOLVO           NUMERIC(18,3),
    SUMMA           NUMERIC(18,2))
AS
DECLARE VARIABLE RP_ID INTEGER;
BEGIN
  DATENAL = COALESCE(DATENAL, CURRENT_DATE);
  SELECT FIRST 1 ID FROM RPERIOD WHERE DATE_1 <= :DATENAL ORDER BY DATE_1 DESC INTO :RP_ID;
  IF (RP_ID IS NULL) THEN EXIT;
  FOR SELECT B.ELEMENT_ID, COALESCE(B.EDIZM_ID, T.DEF_EDIZM_ID), B.PARAM1_ID, B.PARAM2_ID, B.PARAM3_ID,
             B.PARAM4_ID, B.SLOCAT_ID, B.SERIAL, B.KOLVO, B.SUMMA
        FROM P_STOCK_BATCHES(:RP_ID, DATEADD(1 DAY TO :DATENAL), :SKLAD_ID) B
        JOIN TOVAR T ON T.ID = B.ELEMENT_ID
        INTO :ELEMENT_ID, :EDIZM_ID, :PARAM1_ID, :PARAM2_ID, :PARAM3_ID, :PARAM4_ID, :SLOCAT_ID, :SERIAL,
             :KOLVO, :SUMMA
  DO
    SUSPEND;
END^

/* The same stock with the goods' article and name and the unit's name, serials summed
   within their batch (the goods pickers' stock list). */
CREATE PROCEDURE P_NALICHD (DATENAL DATE, SKLAD_ID INTEGER)
RETURNS (
    ELEMENT_ID      INTEGER,
    ELEMENT_ARTIKUL VARCHAR(40),
    ELEMENT_NAME    VARCHAR(200),
    EDIZM_ID        SMALLINT,
    EDIZM_NAME      VARCHAR(15),
    PARAM1_ID       INTEGER,
    PARAM2_ID       INTEGER,
    PARAM3_ID       INTEGER,
    PARAM4_ID       INTEGER,
    SLOCAT_ID       INTEGER,
    KOLVO           NUMERIC(18,3),
    SUMMA           NUMERIC(18,2))
AS
BEGIN
  FOR SELECT N.ELEMENT_ID, T.ARTIKUL, T.NAME, N.EDIZM_ID, E.NAME, N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID,
             N.PARAM4_ID, N.SLOCAT_ID, N.KOLVO, N.SUMMA
        FROM P_REPNALICH1(:DATENAL, :SKLAD_ID) N
        JOIN TOVAR T ON T.ID = N.ELEMENT_ID
        LEFT JOIN EDIZM E ON E.ID = N.EDIZM_ID
        INTO :ELEMENT_ID, :ELEMENT_ARTIKUL, :ELEMENT_NAME, :EDIZM_ID, :EDIZM_NAME,
             :PARAM1_ID, :PARAM2_ID, :PARAM3_ID, :PARAM4_ID, :SLOCAT_ID, :KOLVO, :SUMMA
  DO
    SUSPEND;
END^

/* Stock of every goods item in a working period, all its documents counted, per goods and
   unit at a warehouse (the stock journal); with -2 one row per warehouse and goods. The
   end of the period gives the same as P_REPNALICH1 on its last day. */
CREATE PROCEDURE P_NALICH (RPERIOD_ID INTEGER, SKL_ID INTEGER)
RETURNS (
    ELEMENT_ID      INTEGER,
    ELEMENT_ARTIKUL VARCHAR(40),
    ELEMENT_NAME    VARCHAR(200),
    EDIZM_ID        SMALLINT,
    EDIZM_NAME      VARCHAR(15),
    KOLVO           NUMERIC(18,3),
    SUMMA           NUMERIC(18,2),
    GR_ID           INTEGER,
    SKLAD_ID        INTEGER)
AS
BEGIN
  FOR SELECT S.ELEMENT_ID, T.ARTIKUL, T.NAME, S.EDIZM_ID, E.NAME, S.KOLVO, S.SUMMA, T.GR_ID, S.SKLAD_ID
        FROM (
          SELECT B.ELEMENT_ID, COALESCE(B.EDIZM_ID, G.DEF_EDIZM_ID) AS EDIZM_ID, B.SKLAD_ID,
                 SUM(B.KOLVO) AS KOLVO, SUM(B.SUMMA) AS SUMMA
            FROM P_STOCK_BATCHES(:RPERIOD_ID, NULL, :SKL_ID) B
            JOIN TOVAR G ON G.ID = B.ELEMENT_ID
           GROUP BY B.ELEMENT_ID, COALESCE(B.EDIZM_ID, G.DEF_EDIZM_ID), B.SKLAD_ID
          HAVING SUM(B.KOLVO) <> 0 OR SUM(B.SUMMA) <> 0
        ) S
        JOIN TOVAR T ON T.ID = S.ELEMENT_ID
        LEFT JOIN EDIZM E ON E.ID = S.EDIZM_ID
        INTO :ELEMENT_ID, :ELEMENT_ARTIKUL, :ELEMENT_NAME, :EDIZM_ID, :EDIZM_NAME, :KOLVO, :SUMMA,
             :GR_ID, :SKLAD_ID
  DO
    SUSPEND;
END^

/* The same for every warehouse: one row per warehouse, goods and unit. */
CREATE PROCEDURE P_NALICHALL (RPERIOD_ID INTEGER)
RETURNS (
    ELEMENT_ID      INTEGER,
    ELEMENT_ARTIKUL VARCHAR(40),
    ELEMENT_NAME    VARCHAR(200),
    EDIZM_ID        SMALLINT,
    EDIZM_NAME      VARCHAR(15),
    KOLVO           NUMERIC(18,3),
    SUMMA           NUMERIC(18,2),
    GR_ID           INTEGER,
    SKLAD_ID        INTEGER)
AS
BEGIN
  FOR SELECT ELEMENT_ID, ELEMENT_ARTIKUL, ELEMENT_NAME, EDIZM_ID, EDIZM_NAME, KOLVO, SUMMA, GR_ID, SKLAD_ID
        FROM P_NALICH(:RPERIOD_ID, -2)
        INTO :ELEMENT_ID, :ELEMENT_ARTIKUL, :ELEMENT_NAME, :EDIZM_ID, :EDIZM_NAME, :KOLVO, :SUMMA,
             :GR_ID, :SKLAD_ID
  DO
    SUSPEND;
END^

/* The balance per goods item at a warehouse (-2: all) at the start of a date: what
   P_REPNALICH1 has at the end of the day before. Before the first period's first day there is
   no day before, and its opening balances are the balance. */
CREATE PROCEDURE P_OSTATOK (DATEOST DATE, SKLAD_ID INTEGER)
RETURNS (
    ELEMENT_ID      INTEGER,
    KOLVO           NUMERIC(18,3),
    SUMMA           NUMERIC(18,2))
AS
DECLARE VARIABLE RP_ID INTEGER;
BEGIN
  DATEOST = COALESCE(DATEOST, CURRENT_DATE);
  SELECT FIRST 1 ID FROM RPERIOD WHERE DATE_1 < :DATEOST ORDER BY DATE_1 DESC INTO :RP_ID;
  IF (RP_ID IS NULL) THEN
    SELECT FIRST 1 ID FROM RPERIOD WHERE DATE_1 = :DATEOST INTO :RP_ID;
  IF (RP_ID IS NULL) THEN EXIT;
  FOR SELECT ELEMENT_ID, SUM(KOLVO), SUM(SUMMA)
        FROM P_STOCK_BATCHES(:RP_ID, :DATEOST, :SKLAD_ID)
       GROUP BY ELEMENT_ID
      HAVING SUM(KOLVO) <> 0 OR SUM(SUMMA) <> 0
        INTO :ELEMENT_ID, :KOLVO, :SUMMA
  DO
    SUSPEND;
END^

SET TERM ; ^

COMMIT;
