-- The host's tables in PostgreSQL: document headers and lines, companies, items.
-- Dates are timestamps, numbers double precision; names fold to lower case, which the fields accept.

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
    PFJ000 DOUBLE PRECISION                 -- wholesale price per unit
);

CREATE TABLE XSTGJFP1 (
    GSDW00 VARCHAR(12) NOT NULL,      -- company code
    DHAO00 DOUBLE PRECISION NOT NULL, -- document number
    CKRQ00 TIMESTAMP,                 -- document date
    CKRY00 VARCHAR(8),                -- code of the user who made the document
    CKRYMC VARCHAR(10),               -- name of that user
    YWRQ00 TIMESTAMP,                 -- audit date; empty while not audited
    YWRY00 VARCHAR(8),                -- auditor code
    YWRYMC VARCHAR(10),               -- auditor name
    CWRQ00 TIMESTAMP,                 -- date the accounts took the document over; empty until then
    CWRY00 VARCHAR(8),                -- user who booked it
    DWDM00 VARCHAR(12),               -- supplier code
    DWMC00 VARCHAR(50),               -- supplier name
    GJBJ00 VARCHAR(4),                -- purchase kind: 'ZM' monopoly allocation, anything else a plain purchase
    FPHAO0 VARCHAR(10),               -- invoice number
    ZZSL00 DOUBLE PRECISION,          -- VAT rate in per cent
    PZNY00 VARCHAR(6),                -- voucher year and month, YYYYMM
    PZH000 DOUBLE PRECISION,          -- voucher number
    BEIZHU VARCHAR(50),               -- remark
    PRIMARY KEY (GSDW00, DHAO00)
);

-- The document list: one company, newest date first, higher number first.
CREATE INDEX XSTGJFP1_LIST ON XSTGJFP1 (GSDW00, CKRQ00 DESC, DHAO00 DESC);

CREATE TABLE XSTGJFP2 (
    GSDW00 VARCHAR(12) NOT NULL,      -- company code
    DHAO00 DOUBLE PRECISION NOT NULL, -- document number
    SPDM00 VARCHAR(8) NOT NULL,       -- item code
    SPMC00 VARCHAR(30),               -- item name as written on the document
    DJIA00 DOUBLE PRECISION,          -- unit price
    SL0000 DOUBLE PRECISION,          -- quantity
    JE0000 DOUBLE PRECISION,          -- amount
    SE0000 DOUBLE PRECISION,          -- tax
    PRIMARY KEY (GSDW00, DHAO00, SPDM00)
);
