/* Stock and movement reports. Stock and its movements come from the stock model of
   procedures-stock.sql (P_STOCK_MOVES, P_STOCK_BATCHES, P_REPNALICH1); goods on objects
   from the documents that carry an object (P_OBEKT_MOVES). */

SET TERM ^ ;

/* The names of the parameters that are set (not -1 or NULL), in their order, joined by
   ", "; empty when none is set. */
CREATE PROCEDURE GET_PARAMS_TEXT_P (P1 INTEGER, P2 INTEGER, P3 INTEGER, P4 INTEGER)
RETURNS (PT VARCHAR(170))
AS
DECLARE VARIABLE NAME VARCHAR(40);
BEGIN
  PT = '';
  FOR SELECT P.NAME
        FROM (SELECT 1 AS N, :P1 AS ID FROM RDB$DATABASE
              UNION ALL SELECT 2, :P2 FROM RDB$DATABASE
              UNION ALL SELECT 3, :P3 FROM RDB$DATABASE
              UNION ALL SELECT 4, :P4 FROM RDB$DATABASE) X
        JOIN PARAM P ON P.ID = X.ID
       WHERE X.ID <> -1
       ORDER BY X.N
        INTO :NAME
  DO
    PT = IIF(PT = '', NAME, PT || ', ' || NAME);
  SUSPEND;
END^

/* Goods on hand at the end of a date at every warehouse: P_REPNALICH1 with the warehouse
   of each batch. */
CREATE PROCEDURE P_REPNALICHS1 (DATENAL DATE)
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
    SUMMA           NUMERIC(18,2),
    SKLAD_ID        INTEGER)
AS
DECLARE VARIABLE RP_ID INTEGER;
BEGIN
  DATENAL = COALESCE(DATENAL, CURRENT_DATE);
  SELECT FIRST 1 ID FROM RPERIOD WHERE DATE_1 <= :DATENAL ORDER BY DATE_1 DESC INTO :RP_ID;
  IF (RP_ID IS NULL) THEN EXIT;
  FOR SELECT B.ELEMENT_ID, COALESCE(B.EDIZM_ID, T.DEF_EDIZM_ID), B.SLOCAT_ID, B.PARAM1_ID, B.PARAM2_ID,
             B.PARAM3_ID, B.PARAM4_ID, B.SERIAL, B.KOLVO, B.SUMMA, B.SKLAD_ID
        FROM P_STOCK_BATCHES(:RP_ID, DATEADD(1 DAY TO :DATENAL), -2) B
        JOIN TOVAR T ON T.ID = B.ELEMENT_ID
        INTO :ELEMENT_ID, :EDIZM_ID, :SLOCAT_ID, :PARAM1_ID, :PARAM2_ID, :PARAM3_ID, :PARAM4_ID, :SERIAL,
             :KOLVO, :SUMMA, :SKLAD_ID
  DO
    SUSPEND;
END^

/* The turnover of a working period at a warehouse (-2: every warehouse), storage places
   summed: one row per goods, unit, warehouse and parameters with the period's opening
   balance (DOC_ID and POSTAV_ID NULL), and one per document with what it brought in and
   took out there. POSTAV_ID is the supplier of receipts and returns to suppliers, NULL for
   other documents. K_P/S_P come in, K_R/S_R go out (as positive numbers; a transfer goes
   out at its source and comes in at its destination), K_N/S_N = opening + in - out. */
CREATE PROCEDURE P_REPOBSAL (RP_ID INTEGER, SKL_ID INTEGER)
RETURNS (
    ELEMENT_ID      INTEGER,
    EDIZM_ID        SMALLINT,
    SKLAD_ID        INTEGER,
    POSTAV_ID       INTEGER,
    DOC_ID          INTEGER,
    PARAM1_ID       INTEGER,
    PARAM2_ID       INTEGER,
    PARAM3_ID       INTEGER,
    PARAM4_ID       INTEGER,
    SERIAL          VARCHAR(30),
    K_O             NUMERIC(18,3),
    S_O             NUMERIC(18,2),
    K_P             NUMERIC(18,3),
    S_P             NUMERIC(18,2),
    K_R             NUMERIC(18,3),
    S_R             NUMERIC(18,2),
    K_N             NUMERIC(18,3),
    S_N             NUMERIC(18,2))
AS
BEGIN
  FOR SELECT O.ELEMENT_ID, COALESCE(O.EDIZM_ID, T.DEF_EDIZM_ID), O.SKLAD_ID,
             O.PARAM1_ID, O.PARAM2_ID, O.PARAM3_ID, O.PARAM4_ID, O.SERIAL, SUM(O.KOLVO), SUM(O.SUMMA)
        FROM OSTATOK O
        JOIN TOVAR T ON T.ID = O.ELEMENT_ID
       WHERE O.RPERIOD_ID = :RP_ID AND (O.SKLAD_ID = :SKL_ID OR :SKL_ID = -2)
       GROUP BY O.ELEMENT_ID, COALESCE(O.EDIZM_ID, T.DEF_EDIZM_ID), O.SKLAD_ID,
                O.PARAM1_ID, O.PARAM2_ID, O.PARAM3_ID, O.PARAM4_ID, O.SERIAL
      HAVING SUM(O.KOLVO) <> 0 OR SUM(O.SUMMA) <> 0
        INTO :ELEMENT_ID, :EDIZM_ID, :SKLAD_ID, :PARAM1_ID, :PARAM2_ID, :PARAM3_ID, :PARAM4_ID, :SERIAL,
             :K_O, :S_O
  DO
  BEGIN
    POSTAV_ID = NULL;
    DOC_ID = NULL;
    K_P = 0; S_P = 0; K_R = 0; S_R = 0;
    K_N = K_O; S_N = S_O;
    SUSPEND;
  END

  K_O = 0; S_O = 0;
  FOR SELECT S.ELEMENT_ID, S.EDIZM_ID, S.SKLAD_ID, IIF(S.KINDDOC_ID IN (1, 2), NULLIF(D.POSTAV_ID, -1), NULL),
             S.DOC_ID, S.PARAM1_ID, S.PARAM2_ID, S.PARAM3_ID, S.PARAM4_ID, S.SERIAL,
             SUM(IIF(S.DIR > 0, S.KOLVO, 0)), SUM(IIF(S.DIR > 0, S.SUMMA, 0)),
             SUM(IIF(S.DIR < 0, -S.KOLVO, 0)), SUM(IIF(S.DIR < 0, -S.SUMMA, 0))
        FROM P_STOCK_MOVES(:RP_ID, NULL, :SKL_ID) S
        JOIN DOCS D ON D.ID = S.DOC_ID
       GROUP BY S.ELEMENT_ID, S.EDIZM_ID, S.SKLAD_ID, IIF(S.KINDDOC_ID IN (1, 2), NULLIF(D.POSTAV_ID, -1), NULL),
                S.DOC_ID, S.PARAM1_ID, S.PARAM2_ID, S.PARAM3_ID, S.PARAM4_ID, S.SERIAL
      HAVING SUM(ABS(S.KOLVO)) <> 0 OR SUM(ABS(S.SUMMA)) <> 0
        INTO :ELEMENT_ID, :EDIZM_ID, :SKLAD_ID, :POSTAV_ID, :DOC_ID, :PARAM1_ID, :PARAM2_ID, :PARAM3_ID,
             :PARAM4_ID, :SERIAL, :K_P, :S_P, :K_R, :S_R
  DO
  BEGIN
    K_N = K_P - K_R;
    S_N = S_P - S_R;
    SUSPEND;
  END
END^

/* The movement card of one goods item at a warehouse (-2: every warehouse) from DATE1 to
   DATE2. First the balance at the start of DATE1 (VID_DVIZH 0, VID_RASH 0, DOC_ID -1, in
   K_P/S_P), one row per unit, parameters and serial (a zero row in the goods' own unit when
   there is none); then one row per document line and warehouse: VID_DVIZH 1 where goods
   came in (K_P/S_P), 2 where they went out (K_R/S_R). VID_RASH tells the kind of
   movement: 1 supplier (receipt, return to the supplier), 2 issue and its return, 3
   transfer and its return, 4 sale and its return, 5 balance entered or written off,
   6 assembly and dismantling. Each document is counted in its own working period, the
   balance from the period DATE1 - 1 falls in (before every period: the first one's opening
   balances), so that opening + in - out is the stock at the end of DATE2. */
CREATE PROCEDURE P_REP_KARTA_TOVAR (DATE1 DATE, DATE2 DATE, SKLAD_ID INTEGER, TOVAR_ID INTEGER)
RETURNS (
    VID_DVIZH       SMALLINT,
    VID_RASH        SMALLINT,
    DOC_ID          INTEGER,
    KINDDOC_ID      SMALLINT,
    NUMBERDOC       INTEGER,
    DATEDOC         DATE,
    EDIZM_ID        SMALLINT,
    PARAM1_ID       INTEGER,
    PARAM2_ID       INTEGER,
    PARAM3_ID       INTEGER,
    PARAM4_ID       INTEGER,
    SERIAL          VARCHAR(30),
    K_P             NUMERIC(18,3),
    S_P             NUMERIC(18,2),
    K_R             NUMERIC(18,3),
    S_R             NUMERIC(18,2))
AS
DECLARE VARIABLE RP_ID INTEGER;
DECLARE VARIABLE FROM_DATE DATE;
DECLARE VARIABLE DIR SMALLINT;
DECLARE VARIABLE KOLVO NUMERIC(18,3);
DECLARE VARIABLE SUMMA NUMERIC(18,2);
DECLARE VARIABLE OPENING_ROWS INTEGER = 0;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM TOVAR WHERE ID = :TOVAR_ID)) THEN EXIT;
  DATE1 = COALESCE(DATE1, CURRENT_DATE);
  DATE2 = COALESCE(DATE2, DATE1);

  SELECT FIRST 1 ID, DATE_1 FROM RPERIOD WHERE DATE_1 < :DATE1 ORDER BY DATE_1 DESC INTO :RP_ID, :FROM_DATE;
  IF (RP_ID IS NULL) THEN
    SELECT FIRST 1 ID, DATE_1 FROM RPERIOD ORDER BY DATE_1 INTO :RP_ID, :FROM_DATE;
  IF (RP_ID IS NULL) THEN EXIT;

  VID_DVIZH = 0; VID_RASH = 0; DOC_ID = -1; KINDDOC_ID = NULL; NUMBERDOC = NULL; DATEDOC = DATE1;
  K_R = 0; S_R = 0;
  FOR SELECT COALESCE(B.EDIZM_ID, T.DEF_EDIZM_ID), B.PARAM1_ID, B.PARAM2_ID, B.PARAM3_ID, B.PARAM4_ID, B.SERIAL,
             SUM(B.KOLVO), SUM(B.SUMMA)
        FROM P_STOCK_BATCHES(:RP_ID, :DATE1, :SKLAD_ID) B
        JOIN TOVAR T ON T.ID = B.ELEMENT_ID
       WHERE B.ELEMENT_ID = :TOVAR_ID
       GROUP BY COALESCE(B.EDIZM_ID, T.DEF_EDIZM_ID), B.PARAM1_ID, B.PARAM2_ID, B.PARAM3_ID, B.PARAM4_ID, B.SERIAL
      HAVING SUM(B.KOLVO) <> 0 OR SUM(B.SUMMA) <> 0
        INTO :EDIZM_ID, :PARAM1_ID, :PARAM2_ID, :PARAM3_ID, :PARAM4_ID, :SERIAL, :K_P, :S_P
  DO
  BEGIN
    OPENING_ROWS = OPENING_ROWS + 1;
    SUSPEND;
  END
  IF (OPENING_ROWS = 0) THEN
  BEGIN
    SELECT DEF_EDIZM_ID FROM TOVAR WHERE ID = :TOVAR_ID INTO :EDIZM_ID;
    PARAM1_ID = -1; PARAM2_ID = -1; PARAM3_ID = -1; PARAM4_ID = -1; SERIAL = NULL;
    K_P = 0; S_P = 0;
    SUSPEND;
  END

  FOR SELECT R.ID FROM RPERIOD R
       WHERE R.DATE_1 >= :FROM_DATE AND R.DATE_1 <= :DATE2
       ORDER BY R.DATE_1
        INTO :RP_ID
  DO
    FOR SELECT S.DOC_ID, S.KINDDOC_ID, D.NUMBERDOC, S.DATEDOC, S.EDIZM_ID,
               S.PARAM1_ID, S.PARAM2_ID, S.PARAM3_ID, S.PARAM4_ID, S.SERIAL, S.DIR, S.KOLVO, S.SUMMA
          FROM P_STOCK_MOVES(:RP_ID, DATEADD(1 DAY TO :DATE2), :SKLAD_ID) S
          JOIN DOCS D ON D.ID = S.DOC_ID
         WHERE S.ELEMENT_ID = :TOVAR_ID AND S.DATEDOC >= :DATE1
          INTO :DOC_ID, :KINDDOC_ID, :NUMBERDOC, :DATEDOC, :EDIZM_ID,
               :PARAM1_ID, :PARAM2_ID, :PARAM3_ID, :PARAM4_ID, :SERIAL, :DIR, :KOLVO, :SUMMA
    DO
    BEGIN
      VID_RASH = CASE
                   WHEN KINDDOC_ID IN (1, 2) THEN 1
                   WHEN KINDDOC_ID IN (3, 4) THEN 2
                   WHEN KINDDOC_ID IN (5, 6) THEN 3
                   WHEN KINDDOC_ID IN (9, 10) THEN 4
                   WHEN KINDDOC_ID IN (7, 8) THEN 5
                   ELSE 6
                 END;
      IF (DIR > 0) THEN
      BEGIN
        VID_DVIZH = 1; K_P = KOLVO; S_P = SUMMA; K_R = 0; S_R = 0;
      END
      ELSE
      BEGIN
        VID_DVIZH = 2; K_P = 0; S_P = 0; K_R = -KOLVO; S_R = -SUMMA;
      END
      SUSPEND;
    END
END^

/* The goods movements of objects: issues to an object (kind 3) and balances entered onto
   it (18) count +, returns of issues (4) and write-offs from it (19) -. Every period,
   one row per line. OB_ID and CZ_ID narrow it to an object and to the objects of a cost
   centre (-2: no narrowing); documents without an object (-1) are never counted. */
CREATE PROCEDURE P_OBEKT_MOVES (OB_ID INTEGER, CZ_ID INTEGER)
RETURNS (
    OBEKT_ID        INTEGER,
    RPERIOD_ID      INTEGER,
    DATEDOC         DATE,
    COMMENT         VARCHAR(200),
    ELEMENT_ID      INTEGER,
    EDIZM_ID        SMALLINT,
    PARAM1_ID       INTEGER,
    PARAM2_ID       INTEGER,
    PARAM3_ID       INTEGER,
    PARAM4_ID       INTEGER,
    SERIAL          VARCHAR(30),
    KOLVO           NUMERIC(18,3),
    SUMMA           NUMERIC(18,2))
AS
BEGIN
  FOR SELECT D.OBEKT_ID, D.RPERIOD_ID, D.DATEDOC, D.COMMENT, M.ELEMENT_ID, M.EDIZM_ID,
             M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, M.PARAM4_ID, M.SERIAL,
             M.KOLVO * IIF(D.KINDDOC_ID IN (3, 18), 1, -1), M.SUMMA * IIF(D.KINDDOC_ID IN (3, 18), 1, -1)
        FROM DOCS D
        JOIN OBEKT O ON O.ID = D.OBEKT_ID
        JOIN MOVES M ON M.DOC_ID = D.ID
       WHERE D.KINDDOC_ID IN (3, 4, 18, 19) AND D.OBEKT_ID <> -1 AND M.DIR_FLAG = 1
         AND (D.OBEKT_ID = :OB_ID OR :OB_ID = -2)
         AND (O.CENTRZAT_ID = :CZ_ID OR :CZ_ID = -2)
        INTO :OBEKT_ID, :RPERIOD_ID, :DATEDOC, :COMMENT, :ELEMENT_ID, :EDIZM_ID,
             :PARAM1_ID, :PARAM2_ID, :PARAM3_ID, :PARAM4_ID, :SERIAL, :KOLVO, :SUMMA
  DO
    SUSPEND;
END^

/* Goods on objects at the end of a working period: everything issued to them, less what
   came back or was written off, in that period and every earlier one (objects carry no
   opening balances), per object, goods, unit, parameters and serial. */
CREATE PROCEDURE P_NALSOTR (PERIOD_ID INTEGER)
RETURNS (
    OBEKT_ID        INTEGER,
    ELEMENT_ID      INTEGER,
    ELEMENT_ARTIKUL VARCHAR(40),
    ELEMENT_NAME    VARCHAR(200),
    EDIZM_NAME      VARCHAR(15),
    PARAM1_ID       INTEGER,
    PARAM2_ID       INTEGER,
    PARAM3_ID       INTEGER,
    PARAM4_ID       INTEGER,
    SERIAL          VARCHAR(30),
    KOLVO           NUMERIC(18,3),
    SUMMA           NUMERIC(18,2))
AS
DECLARE VARIABLE LAST_START DATE;
BEGIN
  SELECT DATE_1 FROM RPERIOD WHERE ID = :PERIOD_ID INTO :LAST_START;
  IF (LAST_START IS NULL) THEN EXIT;
  FOR SELECT S.OBEKT_ID, S.ELEMENT_ID, T.ARTIKUL, T.NAME, E.NAME,
             S.PARAM1_ID, S.PARAM2_ID, S.PARAM3_ID, S.PARAM4_ID, S.SERIAL, SUM(S.KOLVO), SUM(S.SUMMA)
        FROM P_OBEKT_MOVES(-2, -2) S
        JOIN RPERIOD R ON R.ID = S.RPERIOD_ID
        JOIN TOVAR T ON T.ID = S.ELEMENT_ID
        LEFT JOIN EDIZM E ON E.ID = S.EDIZM_ID
       WHERE R.DATE_1 <= :LAST_START
       GROUP BY S.OBEKT_ID, S.ELEMENT_ID, T.ARTIKUL, T.NAME, S.EDIZM_ID, E.NAME,
                S.PARAM1_ID, S.PARAM2_ID, S.PARAM3_ID, S.PARAM4_ID, S.SERIAL
      HAVING SUM(S.KOLVO) <> 0 OR SUM(S.SUMMA) <> 0
        INTO :OBEKT_ID, :ELEMENT_ID, :ELEMENT_ARTIKUL, :ELEMENT_NAME, :EDIZM_NAME,
             :PARAM1_ID, :PARAM2_ID, :PARAM3_ID, :PARAM4_ID, :SERIAL, :KOLVO, :SUMMA
  DO
    SUSPEND;
END^

/* The goods movements of one object, every period (the report picks the dates): to the
   object +, back from it -, with the document's date and comment. */
CREATE PROCEDURE P_REP_KARTA_OBEKT (OB_ID INTEGER)
RETURNS (
    ELEMENT_ID      INTEGER,
    EDIZM_ID        SMALLINT,
    DATEDOC         DATE,
    COMMENT         VARCHAR(200),
    PARAM1_ID       INTEGER,
    PARAM2_ID       INTEGER,
    PARAM3_ID       INTEGER,
    PARAM4_ID       INTEGER,
    SERIAL          VARCHAR(30),
    KOLVO           NUMERIC(18,3),
    SUMMA           NUMERIC(18,2))
AS
BEGIN
  IF (OB_ID IS NULL OR OB_ID < 0) THEN EXIT;
  FOR SELECT ELEMENT_ID, EDIZM_ID, DATEDOC, COMMENT, PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID,
             SERIAL, KOLVO, SUMMA
        FROM P_OBEKT_MOVES(:OB_ID, -2)
        INTO :ELEMENT_ID, :EDIZM_ID, :DATEDOC, :COMMENT, :PARAM1_ID, :PARAM2_ID, :PARAM3_ID, :PARAM4_ID,
             :SERIAL, :KOLVO, :SUMMA
  DO
    SUSPEND;
END^

/* The same for every object of a cost centre, with the object. */
CREATE PROCEDURE P_REP_KARTA_CENTRZAT (CZ_ID INTEGER)
RETURNS (
    OBEKT_ID        INTEGER,
    ELEMENT_ID      INTEGER,
    EDIZM_ID        SMALLINT,
    DATEDOC         DATE,
    COMMENT         VARCHAR(200),
    PARAM1_ID       INTEGER,
    PARAM2_ID       INTEGER,
    PARAM3_ID       INTEGER,
    PARAM4_ID       INTEGER,
    SERIAL          VARCHAR(30),
    KOLVO           NUMERIC(18,3),
    SUMMA           NUMERIC(18,2))
AS
BEGIN
  IF (CZ_ID IS NULL OR CZ_ID < 0) THEN EXIT;
  FOR SELECT OBEKT_ID, ELEMENT_ID, EDIZM_ID, DATEDOC, COMMENT, PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID,
             SERIAL, KOLVO, SUMMA
        FROM P_OBEKT_MOVES(-2, :CZ_ID)
        INTO :OBEKT_ID, :ELEMENT_ID, :EDIZM_ID, :DATEDOC, :COMMENT, :PARAM1_ID, :PARAM2_ID, :PARAM3_ID,
             :PARAM4_ID, :SERIAL, :KOLVO, :SUMMA
  DO
    SUSPEND;
END^

SET TERM ; ^

COMMIT;
