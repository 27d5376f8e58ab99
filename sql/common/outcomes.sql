-- What FUNC_MOCUNA answers for each outcome: the text the auditor reads and the FLAG it returns,
-- '0' when the document was changed and '1' when the request was refused. Both databases read
-- the same rows, so the two bodies cannot drift apart in wording.
CREATE TABLE MOCUNA_OUTCOME (
    CODE   VARCHAR(20) NOT NULL PRIMARY KEY,
    FLAG   VARCHAR(1) NOT NULL,
    RESULT VARCHAR(60) NOT NULL
);

INSERT INTO MOCUNA_OUTCOME (CODE, FLAG, RESULT) VALUES
    ('AUDITED',            '0', '审核成功！'),
    ('WITHDRAWN',          '0', '弃审成功！'),
    ('UNKNOWN_BJ',         '1', '操作标志无效，只能是0（审核）或1（弃审）！'),
    ('BAD_NUMBER',         '1', '单据号无效！'),
    ('NOT_FOUND_AUDIT',    '1', '单据不存在，不能审核！'),
    ('ALREADY_AUDITED',    '1', '该单据已审核，不能重复审核！'),
    ('NO_AUDIT_DATE',      '1', '缺少审核日期，不能审核！'),
    ('BEFORE_DOC_DATE',    '1', '审核日期不能小于制单日期！'),
    ('NOT_FOUND_WITHDRAW', '1', '单据不存在，不能弃审！'),
    ('NOT_AUDITED',        '1', '该单据未审核，不能弃审！'),
    ('BOOKED',             '1', '该单据已记账，不能弃审！');
