/* Working periods: closing a period writes the next one's opening balances, reopening
   takes them back, each in the transaction of its one procedure call.

   A document written into a period while another workstation closes it must not slip past
   the balances. Every transaction that writes a document or a line of a period first
   touches one gate row of that period (P_PERIOD_GATE, called by the documents' guards in
   rights.sql): one of 32 slots chosen by the connection, so that workstations saving at
   the same time rarely meet. Closing and reopening update every slot: a writer still at
   work makes them wait for it and then fail with E_PERIOD_BUSY (nothing changes), and a
   writer that comes after them finds its slot changed by a newer transaction and fails the
   same way, or sees the period closed. */

CREATE EXCEPTION E_PERIOD_BUSY 'Документы этого рабочего периода сейчас изменяются на другом рабочем месте. Ничего не изменено; повторите действие.';
CREATE EXCEPTION E_PERIOD_STATE 'Это действие с рабочим периодом невозможно.';

CREATE TABLE PERIODGATE (
    RPERIOD_ID  INTEGER NOT NULL,
    SLOT        SMALLINT NOT NULL,
    WRITES      BIGINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_PERIODGATE PRIMARY KEY (RPERIOD_ID, SLOT),
    CONSTRAINT FK_PERIODGATE_1 FOREIGN KEY (RPERIOD_ID) REFERENCES RPERIOD (ID) ON DELETE CASCADE
);
COMMIT;

SET TERM ^ ;

CREATE TRIGGER RPERIOD_AI_GATE FOR RPERIOD ACTIVE AFTER INSERT POSITION 0 AS
  DECLARE SLOT SMALLINT = 0;
BEGIN
  WHILE (SLOT < 32) DO
  BEGIN
    INSERT INTO PERIODGATE (RPERIOD_ID, SLOT) VALUES (NEW.ID, :SLOT);
    SLOT = SLOT + 1;
  END
END^

/* Periods neither overlap nor end before they begin. */
CREATE TRIGGER RPERIOD_BIU_DATES FOR RPERIOD ACTIVE BEFORE INSERT OR UPDATE POSITION 5 AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.DATE_1 IS NOT DISTINCT FROM OLD.DATE_1 AND NEW.DATE_2 IS NOT DISTINCT FROM OLD.DATE_2) THEN EXIT;
  IF (NEW.DATE_1 IS NULL OR NEW.DATE_2 IS NULL OR NEW.DATE_2 < NEW.DATE_1) THEN
    EXCEPTION E_PERIOD_STATE 'Конец рабочего периода не может быть раньше его начала.';
  IF (EXISTS (SELECT 1 FROM RPERIOD R
               WHERE R.ID <> NEW.ID AND R.DATE_1 <= NEW.DATE_2 AND R.DATE_2 >= NEW.DATE_1)) THEN
    EXCEPTION E_PERIOD_STATE 'Даты рабочего периода пересекаются с другим периодом.';
END^

/* Once per transaction and period: the writer's slot, held until the transaction ends. */
CREATE PROCEDURE P_PERIOD_GATE (RP_ID INTEGER)
AS
  DECLARE KEY VARCHAR(40);
BEGIN
  IF (RP_ID IS NULL) THEN EXIT;
  KEY = 'KAL_PERIOD_GATE_' || RP_ID;
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', KEY) IS NOT NULL) THEN EXIT;
  BEGIN
    UPDATE PERIODGATE SET WRITES = WRITES + 1
     WHERE RPERIOD_ID = :RP_ID AND SLOT = MOD(CURRENT_CONNECTION, 32);
    WHEN GDSCODE update_conflict, GDSCODE deadlock, GDSCODE lock_conflict DO
      EXCEPTION E_PERIOD_BUSY 'Рабочий период только что закрыт или открыт на другом рабочем месте. Документ не сохранен: обновите данные и повторите.';
  END
  RDB$SET_CONTEXT('USER_TRANSACTION', KEY, '1');
END^

/* Closes period RP_ID and writes the opening stock of the next one: per warehouse,
   storage place (NULL: the warehouse itself), goods, unit, parameters and serial, the
   period's batches after all its documents (P_STOCK_BATCHES), and the counterparties'
   balances (P_NALCAGENT). Without a later period it creates one
   from the day after this one ends to DATE_2. The closing and opening stock sums go to
   SUM_OST1 and the next period's SUM_OST; the document count is recounted. */
CREATE PROCEDURE P_PERIOD_CLOSE (RP_ID INTEGER, DATE_2 DATE)
RETURNS (NEW_ID INTEGER)
AS
  DECLARE D2 DATE;
  DECLARE STATE CHAR(1);
  DECLARE TOTAL NUMERIC(18,2);
BEGIN
  SELECT R.DATE_2, R.ACT FROM RPERIOD R WHERE R.ID = :RP_ID INTO :D2, :STATE;
  IF (STATE IS NULL) THEN
    EXCEPTION E_PERIOD_STATE 'Рабочий период не найден: возможно, его удалили на другом рабочем месте.';
  IF (STATE <> '*') THEN
    EXCEPTION E_PERIOD_STATE 'Рабочий период уже закрыт.';
  IF (EXISTS (SELECT 1 FROM RPERIOD R WHERE R.ID < :RP_ID AND R.ACT = '*')) THEN
    EXCEPTION E_PERIOD_STATE 'Перед закрываемым периодом есть незакрытые периоды. Закрытие невозможно.';

  BEGIN
    UPDATE RPERIOD SET ACT = '#' WHERE ID = :RP_ID;
    UPDATE PERIODGATE SET WRITES = WRITES + 1 WHERE RPERIOD_ID = :RP_ID;

    NEW_ID = (SELECT FIRST 1 R.ID FROM RPERIOD R WHERE R.ID > :RP_ID ORDER BY R.ID);
    IF (NEW_ID IS NULL) THEN
    BEGIN
      IF (DATE_2 IS NULL OR DATE_2 <= D2) THEN
        EXCEPTION E_PERIOD_STATE 'Конец нового периода должен быть не раньше его начала.';
      NEW_ID = GEN_ID(GEN_RPERIOD_ID, 1);
      INSERT INTO RPERIOD (ID, DATE_1, DATE_2, ACT) VALUES (:NEW_ID, :D2 + 1, :DATE_2, '*');
    END

    DELETE FROM OSTATOK WHERE RPERIOD_ID = :NEW_ID;
    INSERT INTO OSTATOK (RPERIOD_ID, SKLAD_ID, SLOCAT_ID, ELEMENT_ID, EDIZM_ID,
                         PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, SERIAL, KOLVO, SUMMA)
      SELECT :NEW_ID, B.SKLAD_ID, NULLIF(B.SLOCAT_ID, B.SKLAD_ID), B.ELEMENT_ID, COALESCE(B.EDIZM_ID, T.DEF_EDIZM_ID),
             B.PARAM1_ID, B.PARAM2_ID, B.PARAM3_ID, B.PARAM4_ID, B.SERIAL, B.KOLVO, B.SUMMA
        FROM P_STOCK_BATCHES(:RP_ID, NULL, -2) B
        JOIN TOVAR T ON T.ID = B.ELEMENT_ID;

    /* The counterparties' balances at the end of this period open the next one. */
    DELETE FROM OSTCAGENT WHERE PERIOD_ID = :NEW_ID;
    INSERT INTO OSTCAGENT (PERIOD_ID, CAGENT_ID, SUMMA)
      SELECT :NEW_ID, B.CAGENT_ID, B.SUMMA FROM P_NALCAGENT(:RP_ID) B;

    TOTAL = COALESCE((SELECT SUM(O.SUMMA) FROM OSTATOK O WHERE O.RPERIOD_ID = :NEW_ID), 0);
    UPDATE RPERIOD
       SET SUM_OST1 = :TOTAL,
           DOCS_CNT = (SELECT COUNT(*) FROM DOCS D WHERE D.RPERIOD_ID = :RP_ID AND D.KINDDOC_ID > 0)
     WHERE ID = :RP_ID;
    UPDATE RPERIOD SET SUM_OST = :TOTAL WHERE ID = :NEW_ID;

    WHEN GDSCODE update_conflict, GDSCODE deadlock, GDSCODE lock_conflict DO
      EXCEPTION E_PERIOD_BUSY 'Документы этого периода сейчас изменяются на другом рабочем месте. Период не закрыт; повторите закрытие.';
  END
END^

/* Opens a closed period again; the next period's opening stock is no longer determined
   until this one is closed anew. Refused while a later period is closed (its balances
   were carried from this one). */
CREATE PROCEDURE P_PERIOD_OPEN (RP_ID INTEGER)
AS
  DECLARE STATE CHAR(1);
  DECLARE NEXT_ID INTEGER;
BEGIN
  SELECT R.ACT FROM RPERIOD R WHERE R.ID = :RP_ID INTO :STATE;
  IF (STATE IS NULL) THEN
    EXCEPTION E_PERIOD_STATE 'Рабочий период не найден: возможно, его удалили на другом рабочем месте.';
  IF (STATE <> '#') THEN
    EXCEPTION E_PERIOD_STATE 'Рабочий период уже открыт.';
  IF (EXISTS (SELECT 1 FROM RPERIOD R WHERE R.ID > :RP_ID AND R.ACT = '#')) THEN
    EXCEPTION E_PERIOD_STATE 'После этого периода есть закрытые периоды. Сначала откройте их.';

  BEGIN
    UPDATE RPERIOD SET ACT = '*', SUM_OST1 = NULL WHERE ID = :RP_ID;
    UPDATE PERIODGATE SET WRITES = WRITES + 1 WHERE RPERIOD_ID = :RP_ID;
    NEXT_ID = (SELECT FIRST 1 R.ID FROM RPERIOD R WHERE R.ID > :RP_ID ORDER BY R.ID);
    IF (NEXT_ID IS NOT NULL) THEN
    BEGIN
      DELETE FROM OSTATOK WHERE RPERIOD_ID = :NEXT_ID;
      DELETE FROM OSTCAGENT WHERE PERIOD_ID = :NEXT_ID;
      UPDATE RPERIOD SET SUM_OST = NULL WHERE ID = :NEXT_ID;
    END
    WHEN GDSCODE update_conflict, GDSCODE deadlock, GDSCODE lock_conflict DO
      EXCEPTION E_PERIOD_BUSY 'Этот период сейчас изменяется на другом рабочем месте. Период не открыт; повторите действие.';
  END
END^

SET TERM ; ^

COMMIT;
