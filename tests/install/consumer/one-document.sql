-- The document the example host's audit window shows: company 4301, not yet audited.
INSERT INTO XTTGSSZ0 (GSDM00, GSJC00) VALUES ('4301', '长沙市烟草公司');
INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00, CKRY00, CKRYMC, FPHAO0, ZZSL00)
VALUES ('4301', 1, '2025-06-30 10:00:00', '0101', '张敏', '43010001', 17);
