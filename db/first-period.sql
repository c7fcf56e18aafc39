/*
  KALMIRA database without sample data: the first working period, the current month
  (the same period the clearing of the database creates), open, with zero opening balances.
*/

INSERT INTO RPERIOD (DATE_1, DATE_2, ACT, DOCS_CNT, SUM_OST, SUM_OSTSOTR, SUM_KS)
  SELECT DATEADD(1 - EXTRACT(DAY FROM CURRENT_DATE) DAY TO CURRENT_DATE),
         DATEADD(-1 DAY TO DATEADD(1 MONTH TO DATEADD(1 - EXTRACT(DAY FROM CURRENT_DATE) DAY TO CURRENT_DATE))),
         '*', 0, 0, 0, 0
    FROM RDB$DATABASE;

COMMIT;
