-- The size of the installed sample-data script: FillSampleData's default of 200 documents with 8
-- lines each, numbered from HostSample::FirstGeneratedNumber.
INSERT INTO SAMPLE_SIZE (DOCS, LINES, FIRST_DH) VALUES (200, 8, 1000001);
