-- FUNC_MOCUNA in SQLite, which has no stored functions: the driver inserts one row of
-- parameters into FUNC_MOCUNA_CALL, the trigger below does the work and writes RESULT and FLAG
-- into that row, and the driver reads them back and deletes the row.
--   BJ 0 audits document DH of company YWGSDM: auditor SHRY00/SHRYMC, audit date SHRQ00.
--   BJ 1 withdraws that document's audit.
-- FLAG comes back '0' when the document was changed and '1' when the request was refused;
-- RESULT says which (MOCUNA_OUTCOME). Every call is kept in MOCUNA_LOG as it arrived.

-- The audit trail: each call's parameters exactly as they arrived, and what it answered.
CREATE TABLE MOCUNA_LOG (
    LOG_ID    INTEGER PRIMARY KEY AUTOINCREMENT,
    CALLED_AT DATE NOT NULL,
    BJ        REAL,
    YWGSDM    VARCHAR(12),
    DH,                   -- no affinity: kept as sent, also when it is no number
    SHRY00    VARCHAR(8),
    SHRYMC    VARCHAR(10),
    SHRQ00    DATE,
    FLAG_IN   VARCHAR(255),
    FLAG_OUT  VARCHAR(1),
    RESULT    VARCHAR(60),
    OUTCOME   VARCHAR(20)
);

CREATE TABLE FUNC_MOCUNA_CALL (
    BJ      REAL,
    YWGSDM  VARCHAR(12),
    DH,                   -- no affinity, so a text that is no number stays recognisable
    SHRY00  VARCHAR(8),
    SHRYMC  VARCHAR(10),
    SHRQ00  DATE,
    FLAG    VARCHAR(255),
    RESULT  VARCHAR(255),
    -- working columns of the trigger
    NUMBER  REAL,         -- DH read as a number, null when it is none
    DOC     INTEGER,      -- rowid of the document in XSTGJFP1, null when there is none
    OUTCOME VARCHAR(20)
);

CREATE TRIGGER FUNC_MOCUNA_RUN AFTER INSERT ON FUNC_MOCUNA_CALL
BEGIN
    -- A value of the wrong kind fails the call, as a typed parameter of a stored function would.
    SELECT RAISE(ABORT, 'FUNC_MOCUNA: BJ is not a number')
    WHERE typeof(NEW.BJ) NOT IN ('integer', 'real', 'null');
    SELECT RAISE(ABORT, 'FUNC_MOCUNA: SHRQ00 is not a date and time')
    WHERE NEW.SHRQ00 IS NOT NULL AND julianday(NEW.SHRQ00) IS NULL;

    -- Read DH once: the client writes it with its locale's decimal separator, a point or a comma.
    -- It counts as a number only when numeric affinity turns it into one.
    UPDATE FUNC_MOCUNA_CALL
    SET NUMBER = (SELECT CASE WHEN T = CAST(T AS NUMERIC) THEN CAST(T AS REAL) END
                  FROM (SELECT replace(NEW.DH, ',', '.') AS T))
    WHERE rowid = NEW.rowid;

    -- Find the document once.
    UPDATE FUNC_MOCUNA_CALL
    SET DOC = (SELECT rowid FROM XSTGJFP1
               WHERE GSDW00 = NEW.YWGSDM AND DHAO00 = FUNC_MOCUNA_CALL.NUMBER)
    WHERE rowid = NEW.rowid;

    -- Decide while the document is still as the caller saw it.
    UPDATE FUNC_MOCUNA_CALL
    SET OUTCOME = (
        SELECT CASE
            WHEN NEW.BJ IS NULL OR NEW.BJ NOT IN (0, 1) THEN 'UNKNOWN_BJ'
            WHEN FUNC_MOCUNA_CALL.NUMBER IS NULL THEN 'BAD_NUMBER'
            WHEN NEW.BJ = 0 AND D.rowid IS NULL THEN 'NOT_FOUND_AUDIT'
            WHEN NEW.BJ = 0 AND COALESCE(D.YWRQ00, '') <> '' THEN 'ALREADY_AUDITED'
            WHEN NEW.BJ = 0 AND NEW.SHRQ00 IS NULL THEN 'NO_AUDIT_DATE'
            WHEN NEW.BJ = 0 AND date(NEW.SHRQ00) < date(D.CKRQ00) THEN 'BEFORE_DOC_DATE'
            WHEN NEW.BJ = 0 THEN 'AUDITED'
            WHEN D.rowid IS NULL THEN 'NOT_FOUND_WITHDRAW'
            WHEN COALESCE(D.YWRQ00, '') = '' THEN 'NOT_AUDITED'
            WHEN COALESCE(D.CWRQ00, '') <> '' THEN 'BOOKED'
            ELSE 'WITHDRAWN'
        END
        FROM (SELECT 1) LEFT JOIN XSTGJFP1 AS D ON D.rowid = FUNC_MOCUNA_CALL.DOC)
    WHERE rowid = NEW.rowid;

    UPDATE FUNC_MOCUNA_CALL
    SET (FLAG, RESULT) = (SELECT FLAG, RESULT FROM MOCUNA_OUTCOME WHERE CODE = FUNC_MOCUNA_CALL.OUTCOME)
    WHERE rowid = NEW.rowid;

    UPDATE XSTGJFP1
    SET YWRQ00 = strftime('%Y-%m-%d %H:%M:%f', NEW.SHRQ00),
        YWRY00 = NEW.SHRY00,
        YWRYMC = NEW.SHRYMC
    WHERE rowid = (SELECT DOC FROM FUNC_MOCUNA_CALL WHERE rowid = NEW.rowid AND OUTCOME = 'AUDITED');

    UPDATE XSTGJFP1
    SET YWRQ00 = NULL,
        YWRY00 = NULL,
        YWRYMC = NULL
    WHERE rowid = (SELECT DOC FROM FUNC_MOCUNA_CALL WHERE rowid = NEW.rowid AND OUTCOME = 'WITHDRAWN');

    INSERT INTO MOCUNA_LOG (CALLED_AT, BJ, YWGSDM, DH, SHRY00, SHRYMC, SHRQ00, FLAG_IN, FLAG_OUT, RESULT, OUTCOME)
    SELECT strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'), NEW.BJ, NEW.YWGSDM, NEW.DH, NEW.SHRY00,
           NEW.SHRYMC, NEW.SHRQ00, NEW.FLAG, FLAG, RESULT, OUTCOME
    FROM FUNC_MOCUNA_CALL WHERE rowid = NEW.rowid;
END;
