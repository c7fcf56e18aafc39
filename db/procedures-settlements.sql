/* Settlements with counterparties and goods ordered but not yet delivered.

   A counterparty's balance is positive when it owes us. A receipt from it (1) and a sale
   return (10) lower the balance, a return to it (2) and a sale (9, at the amount the buyer
   pays) raise it; an opening balance (22) and a settlement (23) count with their own sign.
   The row "<Нет>" (negative IDs) stands for no counterparty and has no balance. */

SET TERM ^ ;

/* The balance movement of every counterparty by the documents dated DATE1 to DATE2. */
CREATE PROCEDURE P_CAGENT_MOVES (DATE1 DATE, DATE2 DATE)
RETURNS (
    CAGENT_ID   INTEGER,
    SUMMA       NUMERIC(18,2))
AS
BEGIN
  FOR SELECT X.CAGENT_ID, SUM(X.S)
        FROM (
          SELECT D.POSTAV_ID AS CAGENT_ID,
                 CAST(IIF(D.KINDDOC_ID = 1, -COALESCE(D.SUMMA, 0), COALESCE(D.SUMMA, 0)) AS NUMERIC(18,2)) AS S
            FROM DOCS D
           WHERE D.KINDDOC_ID IN (1, 2) AND D.DATEDOC >= :DATE1 AND D.DATEDOC <= :DATE2
          UNION ALL
          SELECT D.POKUP_ID,
                 CAST(IIF(D.KINDDOC_ID = 9, COALESCE(D.SUMMA_W_NDS, 0), -COALESCE(D.SUMMA_W_NDS, 0)) AS NUMERIC(18,2))
            FROM DOCS D
           WHERE D.KINDDOC_ID IN (9, 10) AND D.DATEDOC >= :DATE1 AND D.DATEDOC <= :DATE2
          UNION ALL
          SELECT D.POKUP_ID, CAST(COALESCE(D.SUMMA, 0) AS NUMERIC(18,2))
            FROM DOCS D
           WHERE D.KINDDOC_ID IN (22, 23) AND D.DATEDOC >= :DATE1 AND D.DATEDOC <= :DATE2
        ) X
       WHERE X.CAGENT_ID >= 0
       GROUP BY X.CAGENT_ID
        INTO :CAGENT_ID, :SUMMA
  DO
    SUSPEND;
END^

/* Balances at the end of period PERIOD_ID, non-zero ones only. They start from the opening
   balances of the period itself when it is closed, otherwise from those of the earliest
   open period before it (the last ones a close wrote), and add every document since. */
CREATE PROCEDURE P_NALCAGENT (PERIOD_ID INTEGER)
RETURNS (
    CAGENT_ID   INTEGER,
    SUMMA       NUMERIC(18,2))
AS
  DECLARE D2 DATE;
  DECLARE STATE CHAR(1);
  DECLARE BASE_ID INTEGER;
  DECLARE S DATE;
BEGIN
  SELECT R.DATE_2, R.ACT FROM RPERIOD R WHERE R.ID = :PERIOD_ID INTO :D2, :STATE;
  IF (D2 IS NULL) THEN EXIT;
  BASE_ID = PERIOD_ID;
  IF (STATE = '*') THEN
    BASE_ID = (SELECT MIN(R.ID) FROM RPERIOD R WHERE R.ID <= :PERIOD_ID AND R.ACT = '*');
  SELECT R.DATE_1 FROM RPERIOD R WHERE R.ID = :BASE_ID INTO :S;
  FOR SELECT B.CAGENT_ID, SUM(B.SUMMA)
        FROM (
          SELECT O.CAGENT_ID, CAST(O.SUMMA AS NUMERIC(18,2)) AS SUMMA
            FROM OSTCAGENT O
           WHERE O.PERIOD_ID = :BASE_ID AND O.CAGENT_ID >= 0
          UNION ALL
          SELECT M.CAGENT_ID, M.SUMMA FROM P_CAGENT_MOVES(:S, :D2) M
        ) B
       GROUP BY B.CAGENT_ID
      HAVING SUM(B.SUMMA) <> 0
        INTO :CAGENT_ID, :SUMMA
  DO
    SUSPEND;
END^

/* Ordered goods not yet delivered at a warehouse (-2: all) on a date, counted in the
   working period the date falls in, like the ordered and reserved quantities of the
   documents. KINDZAK_ID 1 orders to suppliers, 2 transfer orders, 3 issue orders,
   4 customer orders (28..31 reset 24..27), 5 transfer orders of other warehouses that
   deliver to this one. */
CREATE PROCEDURE P_REPNALZAKD1 (DATENAL DATE, SKLAD_ID INTEGER)
RETURNS (
    ELEMENT_ID  INTEGER,
    EDIZM_ID    SMALLINT,
    KINDZAK_ID  INTEGER,
    PARAM1_ID   INTEGER,
    PARAM2_ID   INTEGER,
    PARAM3_ID   INTEGER,
    PARAM4_ID   INTEGER,
    SERIAL      VARCHAR(30),
    KOLVO       NUMERIC(18,3),
    SUMMA       NUMERIC(18,2))
AS
  DECLARE RP_ID INTEGER;
BEGIN
  DATENAL = COALESCE(DATENAL, CURRENT_DATE);
  SELECT FIRST 1 ID FROM RPERIOD WHERE DATE_1 <= :DATENAL ORDER BY DATE_1 DESC INTO :RP_ID;
  IF (RP_ID IS NULL) THEN EXIT;
  FOR SELECT Z.ELEMENT_ID, Z.EDIZM_ID, Z.KINDZAK_ID, Z.P1, Z.P2, Z.P3, Z.P4, Z.SERIAL, SUM(Z.K), SUM(Z.S)
        FROM (
          SELECT M.ELEMENT_ID, M.EDIZM_ID, MOD(D.KINDDOC_ID - 24, 4) + 1 AS KINDZAK_ID,
                 M.PARAM1_ID AS P1, M.PARAM2_ID AS P2, M.PARAM3_ID AS P3, M.PARAM4_ID AS P4, M.SERIAL,
                 CAST(M.KOLVO * IIF(D.KINDDOC_ID < 28, 1, -1) AS NUMERIC(18,3)) AS K,
                 CAST(M.SUMMA * IIF(D.KINDDOC_ID < 28, 1, -1) AS NUMERIC(18,2)) AS S
            FROM DOCS D
            JOIN MOVES M ON M.DOC_ID = D.ID
           WHERE D.RPERIOD_ID = :RP_ID AND D.DATEDOC <= :DATENAL
             AND D.KINDDOC_ID BETWEEN 24 AND 31 AND D.DOSTFAKT = 'F' AND M.DIR_FLAG = 1
             AND (D.SKLAD_ID = :SKLAD_ID OR :SKLAD_ID = -2)
          UNION ALL
          SELECT M.ELEMENT_ID, M.EDIZM_ID, 5,
                 M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, M.PARAM4_ID, M.SERIAL,
                 CAST(M.KOLVO * IIF(D.KINDDOC_ID = 25, 1, -1) AS NUMERIC(18,3)),
                 CAST(M.SUMMA * IIF(D.KINDDOC_ID = 25, 1, -1) AS NUMERIC(18,2))
            FROM DOCS D
            JOIN MOVES M ON M.DOC_ID = D.ID
           WHERE D.RPERIOD_ID = :RP_ID AND D.DATEDOC <= :DATENAL
             AND D.KINDDOC_ID IN (25, 29) AND D.DOSTFAKT = 'F' AND M.DIR_FLAG = 1
             AND (D.SKLADKOR_ID = :SKLAD_ID OR (:SKLAD_ID = -2 AND D.SKLADKOR_ID IS NOT NULL))
        ) Z
       GROUP BY Z.ELEMENT_ID, Z.EDIZM_ID, Z.KINDZAK_ID, Z.P1, Z.P2, Z.P3, Z.P4, Z.SERIAL
      HAVING SUM(Z.K) <> 0 OR SUM(Z.S) <> 0
        INTO :ELEMENT_ID, :EDIZM_ID, :KINDZAK_ID, :PARAM1_ID, :PARAM2_ID, :PARAM3_ID, :PARAM4_ID, :SERIAL,
             :KOLVO, :SUMMA
  DO
    SUSPEND;
END^

SET TERM ; ^

COMMIT;
