/*
  KALMIRA database: what the database itself refuses, whatever client connects.

  All workstations share one server login with role ROLE_OPERATOR; the program's user is
  known to the database only after a login through P_LOGIN, which checks the password and
  records the user for the attachment in LOGINSESSION (a temporary table private to the
  attachment, which the role can neither read nor write: a client cannot claim a user
  without his password).

  - Password hashes live in USERSECRET, which the role cannot read. USERTAB.PASSWD only
    shows whether a password is set ('*'), so the users book can show it.
      P_LOGIN_SALT(LOGIN)   the hash settings "pbkdf2-sha256$<iterations>$<salt hex>" of a user;
      P_LOGIN(LOGIN, HASH)  compares the hash the client derived from the typed password with
                            the stored one; on success the attachment is that user's;
      P_SET_PASSWORD(USER_ID, HASH)  a new hash: the logged-in user for himself (which ends a
                            required change), a user with the users book for anyone (who must
                            then change it at his next login), or SYSDBA without a login.
  - A closed period (RPERIOD.ACT '#') cannot be written: its documents and their lines can
    be neither inserted, changed nor deleted (deleting the period itself still takes them).
    A write into an open period passes its gate (P_PERIOD_GATE, procedures-periods.sql), so
    that closing it cannot miss a document saved at the same moment.
  - A document is inserted only for a kind the logged-in user may create (USERDOCDOST:
    level 2 and INSRT_ENABLED); its creator is that user.
  - Those rights (USERDOCDOST) are changed only by a user with the users book (10), and a
    period is closed, reopened or deleted only by a user with WORK_RPERIOD.
  - The reference books of units (2), employees (6), objects (7), cost centres (8) and firms (9)
    are written only by holders of that book, or by a user with WORK_DB (clearing the database
    empties them).
  - Users (USERTAB, whose flags are rights too) and the rights per book, report and warehouse
    (DOSTUPBOOKS, DOSTUPREPORTS, USERDOST) are written only by holders of the users book (10):
    a user must not give himself rights. Left to anyone: setting a password, which touches
    USERTAB.PASSWD alone; the rows a new warehouse gives every user (his level on "all
    warehouses"), so that a storekeeper can create warehouses; and the rows that go with a
    deleted warehouse or user. A holder who deletes his own row (clearing the users deletes
    everyone, then creates the administrator) keeps the users book until his transaction ends.
  An attachment without a program user passes these checks only as SYSDBA (the scripts,
  administrative tools, and the local file, which its owner can open with any tool anyway).
*/

CREATE EXCEPTION E_PERIOD_CLOSED 'Рабочий период закрыт: его документы изменять нельзя.';
CREATE EXCEPTION E_DOC_KIND_DENIED 'Пользователю не разрешено создавать документы этого вида.';
CREATE EXCEPTION E_NOT_LOGGED_IN 'Пользователь программы не вошел в базу данных.';
CREATE EXCEPTION E_PASSWORD_DENIED 'Нет прав на изменение пароля этого пользователя.';
CREATE EXCEPTION E_RIGHTS_DENIED 'Недостаточно прав для этого действия.';
CREATE EXCEPTION E_PASSWORD_FORMAT 'Пароль должен храниться как хеш pbkdf2-sha256.';

/* One row per user with a password. */
CREATE TABLE USERSECRET (
    USER_ID     INTEGER NOT NULL,
    PASSWD      VARCHAR(160) NOT NULL,              /* "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>" */
    MUST_CHANGE D_FLAG DEFAULT 'F' NOT NULL,        /* 'T': the next login asks for a new password */
    CONSTRAINT PK_USERSECRET PRIMARY KEY (USER_ID),
    CONSTRAINT FK_USERSECRET_1 FOREIGN KEY (USER_ID) REFERENCES USERTAB (ID) ON DELETE CASCADE
);

/* The program user of this attachment; empty until P_LOGIN succeeds. */
CREATE GLOBAL TEMPORARY TABLE LOGINSESSION (
    USER_ID     INTEGER NOT NULL,
    DELETED_TX  BIGINT                  /* the transaction in which he deleted his own row, holding the users book */
) ON COMMIT PRESERVE ROWS;

SET TERM ^ ;

/* Whether the attachment may write what reference book BOOK_ID holds: a program user who
   holds the book, or, when WITH_WORK_DB, who does database service work. Without a program
   user only SYSDBA may; anyone else is refused here. A user who deleted his own row while
   holding the users book keeps it until that transaction ends (USERTAB_BIUD_GUARD): the
   cascades of that delete and the administrator the clearing creates next still need it. */
CREATE FUNCTION F_MAY_WRITE_BOOK (BOOK_ID INTEGER, WITH_WORK_DB BOOLEAN) RETURNS BOOLEAN
AS
  DECLARE ME INTEGER;
  DECLARE DELETED_TX BIGINT;
BEGIN
  SELECT FIRST 1 USER_ID, DELETED_TX FROM LOGINSESSION INTO :ME, :DELETED_TX;
  IF (ME IS NULL) THEN
  BEGIN
    IF (CURRENT_USER <> 'SYSDBA') THEN EXCEPTION E_NOT_LOGGED_IN;
    RETURN TRUE;
  END
  IF (BOOK_ID = 10 AND DELETED_TX = CURRENT_TRANSACTION) THEN RETURN TRUE;
  RETURN EXISTS (SELECT 1 FROM DOSTUPBOOKS B WHERE B.USER_ID = :ME AND B.BOOK_ID = :BOOK_ID AND B.BENABLED = 'T')
      OR (WITH_WORK_DB AND EXISTS (SELECT 1 FROM USERTAB U WHERE U.ID = :ME AND U.WORK_DB = 'T'));
END^

/* USERTAB.PASSWD never holds a password or a hash, whatever a client writes into it. */
CREATE TRIGGER USERTAB_BIU_PASSWD FOR USERTAB ACTIVE BEFORE INSERT OR UPDATE POSITION 10 AS
BEGIN
  NEW.PASSWD = IIF(EXISTS (SELECT 1 FROM USERSECRET S WHERE S.USER_ID = NEW.ID), '*', NULL);
END^

CREATE TRIGGER USERSECRET_AIUD FOR USERSECRET ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0 AS
BEGIN
  IF (DELETING) THEN
    UPDATE USERTAB SET PASSWD = NULL WHERE ID = OLD.USER_ID;
  ELSE
    UPDATE USERTAB SET PASSWD = '*' WHERE ID = NEW.USER_ID;
END^

/* Executable procedures (EXECUTE PROCEDURE): the login commits with the call. */
CREATE PROCEDURE P_LOGIN_SALT (LOGIN VARCHAR(255))
RETURNS (SETTINGS VARCHAR(160))
AS
  DECLARE STORED VARCHAR(160);
  DECLARE I INTEGER;
  DECLARE LAST_SEP INTEGER = 0;
BEGIN
  STORED = (SELECT S.PASSWD FROM USERTAB U JOIN USERSECRET S ON S.USER_ID = U.ID WHERE U.LOGIN = :LOGIN);
  IF (STORED IS NULL) THEN EXIT;
  I = POSITION('$' IN STORED);
  WHILE (I > 0) DO
  BEGIN
    LAST_SEP = I;
    I = POSITION('$', STORED, I + 1);
  END
  IF (LAST_SEP > 1) THEN
    SETTINGS = SUBSTRING(STORED FROM 1 FOR LAST_SEP - 1);
END^

/* RESULT: 0 logged in, 1 no such login, 2 wrong password. A failed attempt also ends the
   attachment's earlier login. */
CREATE PROCEDURE P_LOGIN (LOGIN VARCHAR(255), HASH VARCHAR(160))
RETURNS (RESULT INTEGER, USER_ID INTEGER, MUST_CHANGE CHAR(1))
AS
  DECLARE STORED VARCHAR(160);
BEGIN
  DELETE FROM LOGINSESSION;
  USER_ID = NULL;
  SELECT U.ID, S.PASSWD, S.MUST_CHANGE FROM USERTAB U LEFT JOIN USERSECRET S ON S.USER_ID = U.ID
   WHERE U.LOGIN = :LOGIN
    INTO :USER_ID, :STORED, :MUST_CHANGE;
  IF (USER_ID IS NULL) THEN
    RESULT = 1;
  ELSE IF (STORED IS NULL OR HASH IS NULL OR HASH <> STORED) THEN
  BEGIN
    RESULT = 2;
    USER_ID = NULL;
    MUST_CHANGE = NULL;
  END
  ELSE
  BEGIN
    INSERT INTO LOGINSESSION (USER_ID) VALUES (:USER_ID);
    RESULT = 0;
  END
END^

CREATE PROCEDURE P_SET_PASSWORD (USER_ID INTEGER, HASH VARCHAR(160))
AS
  DECLARE ME INTEGER;
  DECLARE CHANGE_NEXT CHAR(1) = 'T';
BEGIN
  IF (HASH IS NULL OR HASH NOT STARTING WITH 'pbkdf2-sha256$') THEN EXCEPTION E_PASSWORD_FORMAT;
  ME = (SELECT FIRST 1 USER_ID FROM LOGINSESSION);
  IF (ME IS NULL) THEN
  BEGIN
    IF (CURRENT_USER <> 'SYSDBA') THEN EXCEPTION E_NOT_LOGGED_IN;
    CHANGE_NEXT = 'F';
  END
  ELSE IF (ME = USER_ID) THEN
    CHANGE_NEXT = 'F';
  ELSE IF (NOT F_MAY_WRITE_BOOK(10, FALSE)) THEN
    EXCEPTION E_PASSWORD_DENIED;
  UPDATE OR INSERT INTO USERSECRET (USER_ID, PASSWD, MUST_CHANGE)
    VALUES (:USER_ID, :HASH, :CHANGE_NEXT) MATCHING (USER_ID);
END^

/* ------------------------------------------------------- documents */

/* A period that no longer exists (its deletion takes its documents along) is not closed. */

CREATE TRIGGER DOCS_BIUD_GUARD FOR DOCS ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS
  DECLARE ME INTEGER;
BEGIN
  IF (NOT INSERTING) THEN
  BEGIN
    IF (EXISTS (SELECT 1 FROM RPERIOD R WHERE R.ID = OLD.RPERIOD_ID AND R.ACT <> '*')) THEN
      EXCEPTION E_PERIOD_CLOSED;
    EXECUTE PROCEDURE P_PERIOD_GATE(OLD.RPERIOD_ID);
  END
  IF (NOT DELETING) THEN
  BEGIN
    IF (EXISTS (SELECT 1 FROM RPERIOD R WHERE R.ID = NEW.RPERIOD_ID AND R.ACT <> '*')) THEN
      EXCEPTION E_PERIOD_CLOSED;
    EXECUTE PROCEDURE P_PERIOD_GATE(NEW.RPERIOD_ID);
  END
  IF (INSERTING) THEN
  BEGIN
    ME = (SELECT FIRST 1 USER_ID FROM LOGINSESSION);
    IF (ME IS NULL) THEN
    BEGIN
      IF (CURRENT_USER <> 'SYSDBA') THEN EXCEPTION E_NOT_LOGGED_IN;
    END
    ELSE
    BEGIN
      IF (NOT EXISTS (SELECT 1 FROM USERDOCDOST R
                       WHERE R.USER_ID = :ME AND R.KINDDOC_ID = NEW.KINDDOC_ID
                         AND R.DOSTUPD_ID = 2 AND R.INSRT_ENABLED = 'T')) THEN
        EXCEPTION E_DOC_KIND_DENIED;
      NEW.CREATOR_ID = ME;
    END
  END
END^

CREATE TRIGGER MOVES_BIUD_GUARD FOR MOVES ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS
  DECLARE RP INTEGER;
  DECLARE STATE CHAR(1);
BEGIN
  IF (NOT INSERTING) THEN
  BEGIN
    SELECT R.ID, R.ACT FROM DOCS D JOIN RPERIOD R ON R.ID = D.RPERIOD_ID WHERE D.ID = OLD.DOC_ID
      INTO :RP, :STATE;
    IF (STATE <> '*') THEN EXCEPTION E_PERIOD_CLOSED;
    EXECUTE PROCEDURE P_PERIOD_GATE(:RP);
  END
  IF (NOT DELETING) THEN
  BEGIN
    RP = NULL;
    STATE = NULL;
    SELECT R.ID, R.ACT FROM DOCS D JOIN RPERIOD R ON R.ID = D.RPERIOD_ID WHERE D.ID = NEW.DOC_ID
      INTO :RP, :STATE;
    IF (STATE <> '*') THEN EXCEPTION E_PERIOD_CLOSED;
    EXECUTE PROCEDURE P_PERIOD_GATE(:RP);
  END
END^

/* ------------------------------------------------------- rights and periods */

/* Rights per document kind are what DOCS_BIUD_GUARD reads: only a user with the users book
   changes them (the rows themselves come and go with users and kinds, by triggers and
   cascades run on behalf of such a user). */
CREATE TRIGGER USERDOCDOST_BIUD_GUARD FOR USERDOCDOST ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  IF (NOT F_MAY_WRITE_BOOK(10, FALSE)) THEN EXCEPTION E_RIGHTS_DENIED;
END^

/* The rights per book and per report: what F_MAY_WRITE_BOOK and the clients read. */
CREATE TRIGGER DOSTUPBOOKS_BIUD_GUARD FOR DOSTUPBOOKS ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  IF (NOT F_MAY_WRITE_BOOK(10, FALSE)) THEN EXCEPTION E_RIGHTS_DENIED;
END^

CREATE TRIGGER DOSTUPREPORTS_BIUD_GUARD FOR DOSTUPREPORTS ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  IF (NOT F_MAY_WRITE_BOOK(10, FALSE)) THEN EXCEPTION E_RIGHTS_DENIED;
END^

/* Levels per warehouse are the users book's, but two writes come from elsewhere: a new
   warehouse gives every user the level he has on "all warehouses" (SLOCAT_AIU, run for a
   storekeeper with the storage places book alone), and the rows of a deleted warehouse or
   user go with it (during the cascade the deleted row is no longer visible). */
CREATE TRIGGER USERDOST_BIUD_GUARD FOR USERDOST ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  IF (DELETING) THEN
    IF (NOT EXISTS (SELECT 1 FROM SLOCAT S WHERE S.ID = OLD.SKLAD_ID)
        OR NOT EXISTS (SELECT 1 FROM USERTAB U WHERE U.ID = OLD.USER_ID)) THEN EXIT;
  IF (INSERTING) THEN
    IF (NEW.DOSTUP_ID = COALESCE((SELECT A.DOSTUP_ID FROM USERDOST A
                                   WHERE A.USER_ID = NEW.USER_ID AND A.SKLAD_ID = -2), 0)) THEN EXIT;
  IF (NOT F_MAY_WRITE_BOOK(10, FALSE)) THEN EXCEPTION E_RIGHTS_DENIED;
END^

/* A user's flags (WORK_DB, workstations, what a cashier sees, ...) are rights as well.
   An update that changes PASSWD alone passes for anyone: USERSECRET_AIUD sets it when a
   user changes his own password, and USERTAB_BIU_PASSWD rewrites it anyway. Every other
   column is compared: a column added to USERTAB belongs here too. Runs after USERTAB_BI
   (0, the ID) and before USERTAB_BIU_PASSWD (10). A holder deleting his own row keeps the
   users book for the rest of the transaction (see F_MAY_WRITE_BOOK). */
CREATE TRIGGER USERTAB_BIUD_GUARD FOR USERTAB ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 5 AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.ID IS NOT DISTINCT FROM OLD.ID
        AND NEW.LOGIN IS NOT DISTINCT FROM OLD.LOGIN
        AND NEW.FIO IS NOT DISTINCT FROM OLD.FIO
        AND NEW.COMMENT IS NOT DISTINCT FROM OLD.COMMENT
        AND NEW.CHOOSE_RPERIOD IS NOT DISTINCT FROM OLD.CHOOSE_RPERIOD
        AND NEW.WORK_REPORTS IS NOT DISTINCT FROM OLD.WORK_REPORTS
        AND NEW.WORK_RPERIOD IS NOT DISTINCT FROM OLD.WORK_RPERIOD
        AND NEW.WORK_DB IS NOT DISTINCT FROM OLD.WORK_DB
        AND NEW.RM_MAN IS NOT DISTINCT FROM OLD.RM_MAN
        AND NEW.RM_KAS IS NOT DISTINCT FROM OLD.RM_KAS
        AND NEW.RM IS NOT DISTINCT FROM OLD.RM
        AND NEW.APP_MANAG IS NOT DISTINCT FROM OLD.APP_MANAG
        AND NEW.APP_PROD IS NOT DISTINCT FROM OLD.APP_PROD
        AND NEW.APP_KLAD IS NOT DISTINCT FROM OLD.APP_KLAD
        AND NEW.PROD_EN_CHCENA IS NOT DISTINCT FROM OLD.PROD_EN_CHCENA
        AND NEW.PROD_EN_OTHDOCS IS NOT DISTINCT FROM OLD.PROD_EN_OTHDOCS
        AND NEW.MAN_DATE_CUR IS NOT DISTINCT FROM OLD.MAN_DATE_CUR
        AND NEW.MAN_DATE_CURORMORE IS NOT DISTINCT FROM OLD.MAN_DATE_CURORMORE
        AND NEW.COM_SEL_REALCENA_EN IS NOT DISTINCT FROM OLD.COM_SEL_REALCENA_EN) THEN EXIT;
  IF (NOT F_MAY_WRITE_BOOK(10, FALSE)) THEN EXCEPTION E_RIGHTS_DENIED;
  IF (DELETING) THEN
    UPDATE LOGINSESSION SET DELETED_TX = CURRENT_TRANSACTION WHERE USER_ID = OLD.ID;
END^

/* ------------------------------------------------------- reference books */

/* Units, employees, objects, cost centres and firms: the book's holders edit them, and
   clearing the database (WORK_DB) empties them. */
CREATE TRIGGER EDIZM_BIUD_GUARD FOR EDIZM ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  IF (NOT F_MAY_WRITE_BOOK(2, TRUE)) THEN EXCEPTION E_RIGHTS_DENIED;
END^

CREATE TRIGGER SOTRUD_BIUD_GUARD FOR SOTRUD ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  IF (NOT F_MAY_WRITE_BOOK(6, TRUE)) THEN EXCEPTION E_RIGHTS_DENIED;
END^

CREATE TRIGGER OBEKT_BIUD_GUARD FOR OBEKT ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  IF (NOT F_MAY_WRITE_BOOK(7, TRUE)) THEN EXCEPTION E_RIGHTS_DENIED;
END^

CREATE TRIGGER CENTRZAT_BIUD_GUARD FOR CENTRZAT ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  IF (NOT F_MAY_WRITE_BOOK(8, TRUE)) THEN EXCEPTION E_RIGHTS_DENIED;
END^

CREATE TRIGGER FIRM_BIUD_GUARD FOR FIRM ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  IF (NOT F_MAY_WRITE_BOOK(9, TRUE)) THEN EXCEPTION E_RIGHTS_DENIED;
END^

/* Closing, reopening and deleting a period is for users who work with periods; the
   document count and the balances the closing writes are not guarded here. */
CREATE TRIGGER RPERIOD_BUD_GUARD FOR RPERIOD ACTIVE BEFORE UPDATE OR DELETE POSITION 10 AS
  DECLARE ME INTEGER;
BEGIN
  IF (UPDATING) THEN
    IF (NEW.ACT IS NOT DISTINCT FROM OLD.ACT) THEN EXIT;
  ME = (SELECT FIRST 1 USER_ID FROM LOGINSESSION);
  IF (ME IS NULL) THEN
  BEGIN
    IF (CURRENT_USER <> 'SYSDBA') THEN EXCEPTION E_NOT_LOGGED_IN;
  END
  ELSE IF (NOT EXISTS (SELECT 1 FROM USERTAB U WHERE U.ID = :ME AND U.WORK_RPERIOD = 'T')) THEN
    EXCEPTION E_RIGHTS_DENIED;
END^

SET TERM ; ^

/* The role gets neither table (grants.sql leaves them out); the objects above that need
   them get exactly what they use. */
GRANT SELECT ON USERSECRET TO TRIGGER USERTAB_BIU_PASSWD;
GRANT SELECT ON USERSECRET TO PROCEDURE P_LOGIN_SALT;
GRANT SELECT ON USERSECRET TO PROCEDURE P_LOGIN;
GRANT SELECT, INSERT, DELETE ON LOGINSESSION TO PROCEDURE P_LOGIN;
GRANT SELECT ON LOGINSESSION TO PROCEDURE P_SET_PASSWORD;
GRANT EXECUTE ON FUNCTION F_MAY_WRITE_BOOK TO PROCEDURE P_SET_PASSWORD;
GRANT SELECT, INSERT, UPDATE ON USERSECRET TO PROCEDURE P_SET_PASSWORD;
GRANT SELECT ON LOGINSESSION TO FUNCTION F_MAY_WRITE_BOOK;
GRANT SELECT ON LOGINSESSION TO TRIGGER DOCS_BIUD_GUARD;
GRANT SELECT ON LOGINSESSION TO TRIGGER RPERIOD_BUD_GUARD;
GRANT SELECT, UPDATE ON LOGINSESSION TO TRIGGER USERTAB_BIUD_GUARD;
GRANT EXECUTE ON FUNCTION F_MAY_WRITE_BOOK TO TRIGGER USERDOCDOST_BIUD_GUARD;
GRANT EXECUTE ON FUNCTION F_MAY_WRITE_BOOK TO TRIGGER DOSTUPBOOKS_BIUD_GUARD;
GRANT EXECUTE ON FUNCTION F_MAY_WRITE_BOOK TO TRIGGER DOSTUPREPORTS_BIUD_GUARD;
GRANT EXECUTE ON FUNCTION F_MAY_WRITE_BOOK TO TRIGGER USERDOST_BIUD_GUARD;
GRANT EXECUTE ON FUNCTION F_MAY_WRITE_BOOK TO TRIGGER USERTAB_BIUD_GUARD;
GRANT EXECUTE ON FUNCTION F_MAY_WRITE_BOOK TO TRIGGER EDIZM_BIUD_GUARD;
GRANT EXECUTE ON FUNCTION F_MAY_WRITE_BOOK TO TRIGGER SOTRUD_BIUD_GUARD;
GRANT EXECUTE ON FUNCTION F_MAY_WRITE_BOOK TO TRIGGER OBEKT_BIUD_GUARD;
GRANT EXECUTE ON FUNCTION F_MAY_WRITE_BOOK TO TRIGGER CENTRZAT_BIUD_GUARD;
GRANT EXECUTE ON FUNCTION F_MAY_WRITE_BOOK TO TRIGGER FIRM_BIUD_GUARD;

COMMIT;
