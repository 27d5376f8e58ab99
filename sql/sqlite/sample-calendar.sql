-- Sample data: the working days the generated documents fall on, 2024-01-01 onwards, with the
-- dates of a document made that day, of its audit the next day and of its booking three days on.
CREATE TEMP TABLE SAMPLE_DAY (N INTEGER PRIMARY KEY, CKRQ00 DATE, YWRQ00 DATE, CWRQ00 DATE, PZNY00 VARCHAR(6));

INSERT INTO SAMPLE_DAY (N, CKRQ00, YWRQ00, CWRQ00, PZNY00)
WITH RECURSIVE DAYS(N) AS (SELECT 0 UNION ALL SELECT N + 1 FROM DAYS WHERE N < 539)
SELECT N,
       datetime('2024-01-01 08:00:00', '+' || N || ' days', '+' || (N % 9) || ' hours',
                '+' || (N * 17 % 60) || ' minutes'),
       datetime('2024-01-01 16:30:00', '+' || (N + 1) || ' days'),
       datetime('2024-01-01 10:00:00', '+' || (N + 3) || ' days'),
       strftime('%Y%m', '2024-01-01', '+' || (N + 3) || ' days')
FROM DAYS;
