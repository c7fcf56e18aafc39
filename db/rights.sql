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
  - A document is inserted only for a kind the logged-in user may create (USERDOCDOST:
    level 2 and INSRT_ENABLED); its creator is that user.
  - Those rights (USERDOCDOST) are changed only by a user with the users book (10), and a
    period is closed, reopened or deleted only by a user with WORK_RPERIOD.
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
    USER_ID     INTEGER NOT NULL
) ON COMMIT PRESERVE ROWS;

SET TERM ^ ;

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
  ELSE IF (NOT EXISTS (SELECT 1 FROM DOSTUPBOOKS B
                        WHERE B.USER_ID = :ME AND B.BOOK_ID = 10 AND B.BENABLED = 'T')) THEN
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
    IF (EXISTS (SELECT 1 FROM RPERIOD R WHERE R.ID = OLD.RPERIOD_ID AND R.ACT <> '*')) THEN
      EXCEPTION E_PERIOD_CLOSED;
  IF (NOT DELETING) THEN
    IF (EXISTS (SELECT 1 FROM RPERIOD R WHERE R.ID = NEW.RPERIOD_ID AND R.ACT <> '*')) THEN
      EXCEPTION E_PERIOD_CLOSED;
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
BEGIN
  IF (NOT INSERTING) THEN
    IF (EXISTS (SELECT 1 FROM DOCS D JOIN RPERIOD R ON R.ID = D.RPERIOD_ID
                 WHERE D.ID = OLD.DOC_ID AND R.ACT <> '*')) THEN
      EXCEPTION E_PERIOD_CLOSED;
  IF (NOT DELETING) THEN
    IF (EXISTS (SELECT 1 FROM DOCS D JOIN RPERIOD R ON R.ID = D.RPERIOD_ID
                 WHERE D.ID = NEW.DOC_ID AND R.ACT <> '*')) THEN
      EXCEPTION E_PERIOD_CLOSED;
END^

/* ------------------------------------------------------- rights and periods */

/* Rights per document kind are what DOCS_BIUD_GUARD reads: only a user with the users book
   changes them (the rows themselves come and go with users and kinds, by triggers and
   cascades run on behalf of such a user). */
CREATE TRIGGER USERDOCDOST_BIUD_GUARD FOR USERDOCDOST ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS
  DECLARE ME INTEGER;
BEGIN
  ME = (SELECT FIRST 1 USER_ID FROM LOGINSESSION);
  IF (ME IS NULL) THEN
  BEGIN
    IF (CURRENT_USER <> 'SYSDBA') THEN EXCEPTION E_NOT_LOGGED_IN;
  END
  ELSE IF (NOT EXISTS (SELECT 1 FROM DOSTUPBOOKS B WHERE B.USER_ID = :ME AND B.BOOK_ID = 10 AND B.BENABLED = 'T')) THEN
    EXCEPTION E_RIGHTS_DENIED;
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
GRANT SELECT, INSERT, UPDATE ON USERSECRET TO PROCEDURE P_SET_PASSWORD;
GRANT SELECT ON LOGINSESSION TO TRIGGER DOCS_BIUD_GUARD;
GRANT SELECT ON LOGINSESSION TO TRIGGER USERDOCDOST_BIUD_GUARD;
GRANT SELECT ON LOGINSESSION TO TRIGGER RPERIOD_BUD_GUARD;

COMMIT;
