-- Write-ahead logging: readers and writers of other processes no longer exclude each other, so an
-- open document list never keeps another auditor from saving. The setting stays with the file;
-- it cannot change inside a transaction, so it runs before the schema's.
PRAGMA journal_mode = WAL;
