#pragma once
// The data module: every database component of the audit workspace, and the host's context texts.
#include "platform/forms/TDataModule.h"

#include <string>
#include <vector>

class TDataSet;
class TDataSource;
class TField;
class TFloatField;
class TQuery;
class TStoredProc;
class TStringField;
class TUpdateSQL;

// The twelve context texts of the last call of showdll, by position (company code, auditor code and
// name, working date, access mode, window geometry); empty until the first call fills it.
extern std::vector<std::string> HostContext;

class Tdm : public TDataModule {
public:
    explicit Tdm(TComponent* owner);

    TDataSource* ds_xstgjfp1;
    TQuery* qry_xstgjfp1;
    TDataSource* ds_xstgjfp2;
    TQuery* qry_xstgjfp2;
    TUpdateSQL* usql_xstgjfp2;
    TStringField* qry_xstgjfp2GSDW00;
    TFloatField* qry_xstgjfp2DHAO00;
    TStringField* qry_xstgjfp2SPDM00;
    TStringField* qry_xstgjfp2SPMC00;
    TFloatField* qry_xstgjfp2DJIA00;
    TFloatField* qry_xstgjfp2SL0000;
    TFloatField* qry_xstgjfp2JE0000;
    TFloatField* qry_xstgjfp2SE0000;
    TStringField* qry_xstgjfp2SPMC00_1;
    TStoredProc* func_mocuna;
    TQuery* qry_xsvgjfp0;
    // The field components of the document list and the print view are owned like the others and
    // found by their component names ("qry_xstgjfp1DHAO00", "qry_xsvgjfp0SPDM00"); no handler
    // needs them as members.

    // Company of the document list: HostContext entry 0, unchanged.
    void qry_xstgjfp1BeforeOpen(TDataSet* DataSet);
    // Document of the print view: the current document's number and company.
    void qry_xsvgjfp0BeforeOpen(TDataSet* DataSet);

private:
    void declareDocumentQuery();
    void declareLineQuery();
    void declareUpdateObject();
    void declareAuditFunction();
    void declarePrintView();
};

// The data module of the running call of showdll; null outside a call.
extern Tdm* dm;
