-- The host's tables in SQLite: document headers and lines, companies, items.
-- Dates are text 'YYYY-MM-DD HH:MM:SS[.fff]' in columns declared DATE; numbers are REAL.

CREATE TABLE XTTGSSZ0 (
    GSDM00 VARCHAR(12) NOT NULL PRIMARY KEY, -- company code
    GSJC00 VARCHAR(30),                      -- short name, shown as the company name
    GSMC00 VARCHAR(60),                      -- full name
    ZBDM00 VARCHAR(12)                       -- code of the head office
);

CREATE TABLE GSTJYGL1 (
    SPDM00 VARCHAR(8) NOT NULL PRIMARY KEY, -- item code
    SPMC00 VARCHAR(30),                     -- item name
    JLDW00 VARCHAR(4),                      -- unit of measure
    PFJ000 REAL                             -- wholesale price per unit
);

CREATE TABLE XSTGJFP1 (
    GSDW00 VARCHAR(12) NOT NULL, -- company code
    DHAO00 REAL NOT NULL,        -- document number
    CKRQ00 DATE,                 -- document date
    CKRY00 VARCHAR(8),           -- code of the user who made the document
    CKRYMC VARCHAR(10),          -- name of that user
    YWRQ00 DATE,                 -- audit date; empty while not audited
    YWRY00 VARCHAR(8),           -- auditor code
    YWRYMC VARCHAR(10),          -- auditor name
    CWRQ00 DATE,                 -- date the accounts took the document over; empty until then
    CWRY00 VARCHAR(8),           -- user who booked it
    DWDM00 VARCHAR(12),          -- supplier code
    DWMC00 VARCHAR(50),          -- supplier name
    GJBJ00 VARCHAR(4),           -- purchase kind: 'ZM' monopoly allocation, anything else a plain purchase
    FPHAO0 VARCHAR(10),          -- invoice number
    ZZSL00 REAL,                 -- VAT rate in per cent
    PZNY00 VARCHAR(6),           -- voucher year and month, YYYYMM
    PZH000 REAL,                 -- voucher number
    BEIZHU VARCHAR(50),          -- remark
    PRIMARY KEY (GSDW00, DHAO00)
);

-- The document list: one company, newest date first, higher number first.
CREATE INDEX XSTGJFP1_LIST ON XSTGJFP1 (GSDW00, CKRQ00 DESC, DHAO00 DESC);

CREATE TABLE XSTGJFP2 (
    GSDW00 VARCHAR(12) NOT NULL, -- company code
    DHAO00 REAL NOT NULL,        -- document number
    SPDM00 VARCHAR(8) NOT NULL,  -- item code
    SPMC00 VARCHAR(30),          -- item name as written on the document
    DJIA00 REAL,                 -- unit price
    SL0000 REAL,                 -- quantity
    JE0000 REAL,                 -- amount
    SE0000 REAL,                 -- tax
    PRIMARY KEY (GSDW00, DHAO00, SPDM00)
);
