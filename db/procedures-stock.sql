/* Stock on hand by storage place. The same model as P_STOCK_ROWS: the opening balances
   of the working period the date falls in plus that period's movements up to the date,
   so the cost follows one period, not the whole history. */

/* The period's documents by date, and the receiving side of transfers. The foreign keys
   already index DOCS.RPERIOD_ID, DOCS.SKLADKOR_ID, MOVES.DOC_ID and OSTATOK.RPERIOD_ID. */
CREATE INDEX IDX_DOCS_PERIOD_DATE ON DOCS (RPERIOD_ID, DATEDOC);
CREATE INDEX IDX_OSTATOK_PERIOD_SKLAD ON OSTATOK (RPERIOD_ID, SKLAD_ID);
COMMIT;

SET TERM ^ ;

/* Goods on hand at a warehouse (-2: all warehouses) on a date, one row per batch: goods,
   unit, parameters (-1 when none), storage place and serial. A line without a storage place
   lies at the warehouse itself, so SLOCAT_ID is always a storage place. Goods leave or
   arrive at the document's warehouse by the sign of the kind's OPER (component lines of
   assemblies and dismantlings the other way); a transfer and its return also arrive at
   SKLADKOR_ID, in the place SLOCATKOR_ID. A line without a unit counts in the goods'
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
  FOR SELECT S.ELEMENT_ID, COALESCE(S.EDIZM_ID, T.DEF_EDIZM_ID), S.P1, S.P2, S.P3, S.P4, S.SL, S.SERIAL,
             S.KOLVO, S.SUMMA
        FROM (
          SELECT U.ELEMENT_ID, U.EDIZM_ID, U.P1, U.P2, U.P3, U.P4, U.SL, U.SERIAL,
                 SUM(U.KOLVO) AS KOLVO, SUM(U.SUMMA) AS SUMMA
            FROM (
              /* opening balances of the period */
              SELECT O.ELEMENT_ID, O.EDIZM_ID, O.PARAM1_ID AS P1, O.PARAM2_ID AS P2,
                     O.PARAM3_ID AS P3, O.PARAM4_ID AS P4, COALESCE(O.SLOCAT_ID, O.SKLAD_ID) AS SL,
                     O.SERIAL, CAST(O.KOLVO AS NUMERIC(18,3)) AS KOLVO, CAST(O.SUMMA AS NUMERIC(18,2)) AS SUMMA
                FROM OSTATOK O
               WHERE O.RPERIOD_ID = :RP_ID AND (O.SKLAD_ID = :SKLAD_ID OR :SKLAD_ID = -2)
              UNION ALL
              /* the document's own warehouse */
              SELECT M.ELEMENT_ID, M.EDIZM_ID, M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, M.PARAM4_ID,
                     COALESCE(M.SLOCAT_ID, D.SKLAD_ID), M.SERIAL,
                     M.KOLVO * K.OPER * M.DIR_FLAG, M.SUMMA * K.OPER * M.DIR_FLAG
                FROM DOCS D
                JOIN KINDDOC K ON K.ID = D.KINDDOC_ID
                JOIN MOVES M ON M.DOC_ID = D.ID
               WHERE D.RPERIOD_ID = :RP_ID AND D.DATEDOC <= :DATENAL
                 AND K.OPER <> 0 AND (D.SKLAD_ID = :SKLAD_ID OR :SKLAD_ID = -2)
              UNION ALL
              /* the receiving side of a transfer and of its return */
              SELECT M.ELEMENT_ID, M.EDIZM_ID, M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, M.PARAM4_ID,
                     COALESCE(M.SLOCATKOR_ID, D.SKLADKOR_ID), M.SERIAL,
                     -M.KOLVO * K.OPER, -M.SUMMA * K.OPER
                FROM DOCS D
                JOIN KINDDOC K ON K.ID = D.KINDDOC_ID
                JOIN MOVES M ON M.DOC_ID = D.ID
               WHERE D.RPERIOD_ID = :RP_ID AND D.DATEDOC <= :DATENAL
                 AND D.KINDDOC_ID IN (5, 6) AND M.DIR_FLAG = 1
                 AND (D.SKLADKOR_ID = :SKLAD_ID OR (:SKLAD_ID = -2 AND D.SKLADKOR_ID IS NOT NULL))
            ) U
           GROUP BY U.ELEMENT_ID, U.EDIZM_ID, U.P1, U.P2, U.P3, U.P4, U.SL, U.SERIAL
          HAVING SUM(U.KOLVO) <> 0 OR SUM(U.SUMMA) <> 0
        ) S
        JOIN TOVAR T ON T.ID = S.ELEMENT_ID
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

SET TERM ; ^

COMMIT;
