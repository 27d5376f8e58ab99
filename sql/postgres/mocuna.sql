-- FUNC_MOCUNA in PostgreSQL. The driver calls it in named notation and reads the columns
-- result and flag of the one row it returns.
--   bj 0 audits document dh of company ywgsdm: auditor shry00/shrymc, audit date shrq00.
--   bj 1 withdraws that document's audit.
-- flag comes back '0' when the document was changed and '1' when the request was refused;
-- result says which (MOCUNA_OUTCOME). Every call is kept in MOCUNA_LOG as it arrived.

-- The audit trail: each call's parameters exactly as they arrived, and what it answered.
CREATE TABLE MOCUNA_LOG (
    LOG_ID    BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    CALLED_AT TIMESTAMP NOT NULL,
    BJ        DOUBLE PRECISION,
    YWGSDM    TEXT,
    DH        TEXT,
    SHRY00    TEXT,
    SHRYMC    TEXT,
    SHRQ00    TIMESTAMP,
    FLAG_IN   TEXT,
    FLAG_OUT  VARCHAR(1),
    RESULT    VARCHAR(60),
    OUTCOME   VARCHAR(20)
);

-- dh is text because the caller sends the document number as text; a text that is no number is
-- refused with a message instead of failing the call.
CREATE FUNCTION FUNC_MOCUNA(bj DOUBLE PRECISION, ywgsdm TEXT, dh TEXT, shry00 TEXT, shrymc TEXT,
                            shrq00 TIMESTAMP, INOUT flag TEXT, OUT result TEXT)
LANGUAGE plpgsql AS $$
DECLARE
    flag_in CONSTANT TEXT := flag;
    number DOUBLE PRECISION;
    doc RECORD;
    outcome TEXT;
BEGIN
    -- The client writes the number with its locale's decimal separator, a point or a comma.
    BEGIN
        number := replace(dh, ',', '.')::DOUBLE PRECISION;
    EXCEPTION WHEN invalid_text_representation OR numeric_value_out_of_range THEN
        number := NULL;
    END;
    IF number IN ('NaN', 'Infinity', '-Infinity') THEN
        number := NULL;
    END IF;

    -- Lock the document so that two auditors cannot both pass the checks below.
    SELECT d.ckrq00, d.ywrq00, d.cwrq00 INTO doc
    FROM xstgjfp1 AS d
    WHERE d.gsdw00 = ywgsdm AND d.dhao00 = number
    FOR UPDATE;

    outcome := CASE
        WHEN bj IS NULL OR bj NOT IN (0, 1) THEN 'UNKNOWN_BJ'
        WHEN number IS NULL THEN 'BAD_NUMBER'
        WHEN bj = 0 AND NOT FOUND THEN 'NOT_FOUND_AUDIT'
        WHEN bj = 0 AND doc.ywrq00 IS NOT NULL THEN 'ALREADY_AUDITED'
        WHEN bj = 0 AND shrq00 IS NULL THEN 'NO_AUDIT_DATE'
        WHEN bj = 0 AND shrq00::DATE < doc.ckrq00::DATE THEN 'BEFORE_DOC_DATE'
        WHEN bj = 0 THEN 'AUDITED'
        WHEN NOT FOUND THEN 'NOT_FOUND_WITHDRAW'
        WHEN doc.ywrq00 IS NULL THEN 'NOT_AUDITED'
        WHEN doc.cwrq00 IS NOT NULL THEN 'BOOKED'
        ELSE 'WITHDRAWN'
    END;

    IF outcome = 'AUDITED' THEN
        UPDATE xstgjfp1 SET ywrq00 = shrq00, ywry00 = shry00, ywrymc = shrymc
        WHERE gsdw00 = ywgsdm AND dhao00 = number;
    ELSIF outcome = 'WITHDRAWN' THEN
        UPDATE xstgjfp1 SET ywrq00 = NULL, ywry00 = NULL, ywrymc = NULL
        WHERE gsdw00 = ywgsdm AND dhao00 = number;
    END IF;

    SELECT o.flag, o.result INTO flag, result FROM mocuna_outcome AS o WHERE o.code = outcome;

    INSERT INTO mocuna_log (called_at, bj, ywgsdm, dh, shry00, shrymc, shrq00, flag_in, flag_out, result, outcome)
    VALUES (clock_timestamp()::TIMESTAMP, bj, ywgsdm, dh, shry00, shrymc, shrq00, flag_in, flag, result, outcome);
END;
$$;
