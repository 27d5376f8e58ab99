-- Sample data: the working days the generated documents fall on, 2024-01-01 onwards, with the
-- dates of a document made that day, of its audit the next day and of its booking three days on.
CREATE TEMP TABLE SAMPLE_DAY (N INTEGER PRIMARY KEY, CKRQ00 TIMESTAMP, YWRQ00 TIMESTAMP, CWRQ00 TIMESTAMP,
                              PZNY00 VARCHAR(6));

INSERT INTO SAMPLE_DAY (N, CKRQ00, YWRQ00, CWRQ00, PZNY00)
SELECT N,
       TIMESTAMP '2024-01-01 08:00:00' + N * INTERVAL '1 day' + (N % 9) * INTERVAL '1 hour'
           + (N * 17 % 60) * INTERVAL '1 minute',
       TIMESTAMP '2024-01-01 16:30:00' + (N + 1) * INTERVAL '1 day',
       TIMESTAMP '2024-01-01 10:00:00' + (N + 3) * INTERVAL '1 day',
       to_char(DATE '2024-01-01' + (N + 3), 'YYYYMM')
FROM generate_series(0, 539) AS N;
