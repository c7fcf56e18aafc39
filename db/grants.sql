/*
  KALMIRA database: role ROLE_OPERATOR and its rights.

  The clients always connect with role ROLE_OPERATOR. The role gets:
    - SELECT, INSERT, UPDATE, DELETE on every user table and view but the password hashes
      (USERSECRET) and the attachment's program user (LOGINSESSION), which only the
      routines and triggers of rights.sql reach;
    - EXECUTE on every procedure (not on F_MAY_WRITE_BOOK, a function the guards of
      rights.sql call);
    - USAGE on every generator (GEN_ID / NEXT VALUE FOR by a non-owner);
    - USAGE on every exception (the refusals of the triggers and procedures);
    - ALTER ANY SEQUENCE: Firebird 3 lets only the owner or a holder of this DDL right
      run SET GENERATOR, which the clients do after imports and when clearing the database.

  The script grants on whatever exists when it runs and may be run again at any time:
  files that add tables or procedures later end with
      INPUT grants.sql;
  (create-database.sh runs it once more after every other file anyway).

  Server logins that are to use the clients need the role:
      GRANT ROLE_OPERATOR TO <login>;
*/

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$ROLES WHERE RDB$ROLE_NAME = 'ROLE_OPERATOR')) THEN
    EXECUTE STATEMENT 'CREATE ROLE ROLE_OPERATOR';
END^

SET TERM ; ^
COMMIT;
SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE OBJ VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
       WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
         AND RDB$RELATION_NAME NOT IN ('USERSECRET', 'LOGINSESSION')
        INTO :OBJ DO
    EXECUTE STATEMENT 'GRANT SELECT, INSERT, UPDATE, DELETE ON "' || OBJ || '" TO ROLE_OPERATOR';

  FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
       WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL
        INTO :OBJ DO
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE "' || OBJ || '" TO ROLE_OPERATOR';

  FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
       WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
        INTO :OBJ DO
    EXECUTE STATEMENT 'GRANT USAGE ON SEQUENCE "' || OBJ || '" TO ROLE_OPERATOR';

  FOR SELECT TRIM(RDB$EXCEPTION_NAME) FROM RDB$EXCEPTIONS
       WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
        INTO :OBJ DO
    EXECUTE STATEMENT 'GRANT USAGE ON EXCEPTION "' || OBJ || '" TO ROLE_OPERATOR';

  EXECUTE STATEMENT 'GRANT ALTER ANY SEQUENCE TO ROLE_OPERATOR';
END^

SET TERM ; ^
COMMIT;
