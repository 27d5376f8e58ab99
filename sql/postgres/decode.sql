-- Oracle's decode in the form the queries use: decode(value, search, result, default).
-- A null value matches a null search, as in Oracle. Four text arguments keep it apart from the
-- built-in two-argument decode(text, text) that yields bytea.
CREATE FUNCTION decode(value TEXT, search TEXT, result TEXT, otherwise TEXT) RETURNS TEXT
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN CASE WHEN value IS NOT DISTINCT FROM search THEN result ELSE otherwise END;
