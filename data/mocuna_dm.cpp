#include "data/mocuna_dm.h"
#include "data/MocunaParams.h"

#include "platform/db/TDataSource.h"
#include "platform/db/TDateTimeField.h"
#include "platform/db/TFloatField.h"
#include "platform/db/TQuery.h"
#include "platform/db/TStoredProc.h"
#include "platform/db/TStringField.h"
#include "platform/db/TUpdateSQL.h"

std::vector<std::string> HostContext;
Tdm* dm = nullptr;

namespace {

// A document number is a number whose every digit names the document (a date and a sequence of
// 16 digits), so it is shown whole, where other numbers show 15 significant digits.
enum class Kind { Text, Number, DocumentNumber, DateTime };

struct FieldSpec {
    const char* name;
    Kind kind;
    int size = 0;
    bool readOnly = false;
    const char* origin = "";
};

// The header columns, read alike by the document list and the print view.
const FieldSpec kHeaderFields[] = {
    {"GSDW00", Kind::Text, 12}, {"DHAO00", Kind::DocumentNumber}, {"CKRQ00", Kind::DateTime},
    {"CKRY00", Kind::Text, 8},  {"CKRYMC", Kind::Text, 10},       {"YWRQ00", Kind::DateTime},
    {"YWRY00", Kind::Text, 8},  {"YWRYMC", Kind::Text, 10},       {"CWRQ00", Kind::DateTime},
    {"CWRY00", Kind::Text, 8},  {"DWDM00", Kind::Text, 12},       {"DWMC00", Kind::Text, 50},
    {"GJBJ00", Kind::Text, 4},  {"FPHAO0", Kind::Text, 10},       {"ZZSL00", Kind::Number},
    {"PZNY00", Kind::Text, 6},  {"PZH000", Kind::Number},         {"BEIZHU", Kind::Text, 50},
    {"YWGSMC", Kind::Text, 30}, {"ZBDM00", Kind::Text, 12},
};

const FieldSpec kPrintLineFields[] = {
    {"SPDM00", Kind::Text, 8}, {"SPMC00", Kind::Text, 30}, {"SL0000", Kind::Number},
    {"JE0000", Kind::Number},  {"SE0000", Kind::Number},   {"DJIA00", Kind::Number},
};

// A field component named after its query and field, owned by the data module.
TField* declareField(TComponent* owner, TQuery* query, const FieldSpec& spec) {
    TField* field = nullptr;
    switch (spec.kind) {
    case Kind::Text: {
        auto* text = new TStringField(owner);
        text->SetSize(spec.size);
        field = text;
        break;
    }
    case Kind::Number:
    case Kind::DocumentNumber: {
        auto* number = new TFloatField(owner);
        number->SetWholeDigits(spec.kind == Kind::DocumentNumber);
        field = number;
        break;
    }
    case Kind::DateTime:
        field = new TDateTimeField(owner);
        break;
    }
    field->SetName(query->Name() + spec.name);
    field->SetFieldName(spec.name);
    field->SetReadOnly(spec.readOnly);
    field->SetOrigin(spec.origin);
    field->SetDataSet(query);
    return field;
}

template <size_t N> void declareFields(TComponent* owner, TQuery* query, const FieldSpec (&specs)[N]) {
    for (const FieldSpec& spec : specs)
        declareField(owner, query, spec);
}

void setLines(TStrings& target, std::initializer_list<std::string> lines) {
    target.Clear();
    for (const auto& line : lines)
        target.Add(line);
}

} // namespace

Tdm::Tdm(TComponent* owner) : TDataModule(owner) {
    SetName("dm");
    declareDocumentQuery();
    declareLineQuery();
    declareUpdateObject();
    declareAuditFunction();
    declarePrintView();
}

void Tdm::declareDocumentQuery() {
    ds_xstgjfp1 = new TDataSource(this);
    ds_xstgjfp1->SetName("ds_xstgjfp1");
    qry_xstgjfp1 = new TQuery(this);
    qry_xstgjfp1->SetName("qry_xstgjfp1");
    qry_xstgjfp1->SetDatabaseName("kvo");
    setLines(
        qry_xstgjfp1->SQL(),
        {"SELECT A.GSDW00,A.DHAO00,A.CKRQ00,A.CKRY00,A.CKRYMC,A.YWRQ00,A.YWRY00,A.YWRYMC,",
         "A.CWRQ00,A.CWRY00,A.DWDM00,A.DWMC00,decode(A.GJBJ00,'ZM','专卖','购进') GJBJ00,A.FPHAO0,A.ZZSL00,",
         "A.PZNY00,A.PZH000,A.BEIZHU,B.GSJC00 YWGSMC,B.ZBDM00 ", "FROM XSTGJFP1 A,XTTGSSZ0 B",
         "WHERE A.GSDW00=B.GSDM00 ", "AND A.GSDW00=:GSDM", "ORDER BY A.CKRQ00 DESC,B.ZBDM00,A.DHAO00 DESC"});
    qry_xstgjfp1->ParamByName("GSDM").SetDataType(ftString);
    qry_xstgjfp1->BeforeOpen = [this](TDataSet* dataSet) { qry_xstgjfp1BeforeOpen(dataSet); };
    declareFields(this, qry_xstgjfp1, kHeaderFields);
    ds_xstgjfp1->SetDataSet(qry_xstgjfp1);
}

void Tdm::declareLineQuery() {
    ds_xstgjfp2 = new TDataSource(this);
    ds_xstgjfp2->SetName("ds_xstgjfp2");
    qry_xstgjfp2 = new TQuery(this);
    qry_xstgjfp2->SetName("qry_xstgjfp2");
    qry_xstgjfp2->SetDatabaseName("kvo");
    qry_xstgjfp2->SetDataSource(ds_xstgjfp1);
    qry_xstgjfp2->SetCachedUpdates(true);
    setLines(qry_xstgjfp2->SQL(),
             {"SELECT A.GSDW00,A.DHAO00,A.SPDM00,A.SPMC00,A.DJIA00,A.SL0000,A.JE0000,A.SE0000,B.SPMC00  ",
              "FROM XSTGJFP2 A,GSTJYGL1 B",
              "WHERE A.GSDW00=:GSDW00 AND A.DHAO00=:DHAO00 AND A.SPDM00=B.SPDM00", "ORDER BY A.SPDM00"});
    TParam& company = qry_xstgjfp2->ParamByName("GSDW00");
    company.SetDataType(ftString);
    company.SetSize(13);
    TParam& number = qry_xstgjfp2->ParamByName("DHAO00");
    number.SetDataType(ftFloat);
    number.SetSize(8);

    auto line = [this](const FieldSpec& spec) { return declareField(this, qry_xstgjfp2, spec); };
    qry_xstgjfp2GSDW00 =
        static_cast<TStringField*>(line({"GSDW00", Kind::Text, 12, false, "KVO.XSTGJFP2.GSDW00"}));
    qry_xstgjfp2DHAO00 =
        static_cast<TFloatField*>(line({"DHAO00", Kind::DocumentNumber, 0, false, "KVO.XSTGJFP2.DHAO00"}));
    qry_xstgjfp2SPDM00 =
        static_cast<TStringField*>(line({"SPDM00", Kind::Text, 8, true, "KVO.XSTGJFP2.SPDM00"}));
    qry_xstgjfp2SPMC00 =
        static_cast<TStringField*>(line({"SPMC00", Kind::Text, 30, true, "KVO.XSTGJFP2.SPMC00"}));
    qry_xstgjfp2DJIA00 =
        static_cast<TFloatField*>(line({"DJIA00", Kind::Number, 0, false, "KVO.XSTGJFP2.DJIA00"}));
    qry_xstgjfp2SL0000 =
        static_cast<TFloatField*>(line({"SL0000", Kind::Number, 0, true, "KVO.XSTGJFP2.SL0000"}));
    qry_xstgjfp2JE0000 =
        static_cast<TFloatField*>(line({"JE0000", Kind::Number, 0, false, "KVO.XSTGJFP2.JE0000"}));
    qry_xstgjfp2SE0000 =
        static_cast<TFloatField*>(line({"SE0000", Kind::Number, 0, false, "KVO.XSTGJFP2.SE0000"}));
    qry_xstgjfp2SPMC00_1 =
        static_cast<TStringField*>(line({"SPMC00_1", Kind::Text, 30, false, "KVO.GSTJYGL1.SPMC00"}));
    ds_xstgjfp2->SetDataSet(qry_xstgjfp2);
}

void Tdm::declareUpdateObject() {
    usql_xstgjfp2 = new TUpdateSQL(this);
    usql_xstgjfp2->SetName("usql_xstgjfp2");
    setLines(usql_xstgjfp2->ModifySQL(),
             {"update XSTGJFP2", "set", "  DJIA00 = :DJIA00,", "  JE0000 = :JE0000,", "  SE0000 = :SE0000",
              "where", "  GSDW00 = :OLD_GSDW00 and", "  DHAO00 = :OLD_DHAO00 and", "  SPDM00 = :OLD_SPDM00"});
    setLines(usql_xstgjfp2->InsertSQL(), {"insert into XSTGJFP2", "  (DJIA00, JE0000, SE0000)", "values",
                                          "  (:DJIA00, :JE0000, :SE0000)"});
    setLines(usql_xstgjfp2->DeleteSQL(), {"delete from XSTGJFP2", "where", "  GSDW00 = :OLD_GSDW00 and",
                                          "  DHAO00 = :OLD_DHAO00 and", "  SPDM00 = :OLD_SPDM00"});
    // A new line carries no company, document number or item code, and the auditor cannot enter an
    // item code, so the insert statement could only store an orphan row. New lines are therefore
    // never written; a completed save drops them from the line set.
    usql_xstgjfp2->InsertFilter = [](TDataSet*) { return false; };
    // The modify and delete statements find a line by its key alone, so a save would silently undo
    // what another auditor changed in the line since it was read, or change a document audited
    // meanwhile. The save writes a line only while it is as read and its document is not audited,
    // read as the edit command and the audit function read it: an audit date that is null or an
    // empty text (which SQLite can hold) is none.
    setLines(usql_xstgjfp2->LockSQL(),
             {"select A.SPMC00, A.DJIA00, A.SL0000, A.JE0000, A.SE0000", "from XSTGJFP2 A, XSTGJFP1 B",
              "where", "  A.GSDW00 = :OLD_GSDW00 and", "  A.DHAO00 = :OLD_DHAO00 and",
              "  A.SPDM00 = :OLD_SPDM00 and", "  B.GSDW00 = A.GSDW00 and", "  B.DHAO00 = A.DHAO00 and",
              "  coalesce(cast(B.YWRQ00 as text), '') = ''"});
    qry_xstgjfp2->SetUpdateObject(usql_xstgjfp2);
}

void Tdm::declareAuditFunction() {
    func_mocuna = new TStoredProc(this);
    func_mocuna->SetName("func_mocuna");
    func_mocuna->SetDatabaseName("KVO");
    func_mocuna->SetStoredProcName("FUNC_MOCUNA");
    DeclareMocunaParams(func_mocuna->Params());
}

void Tdm::declarePrintView() {
    qry_xsvgjfp0 = new TQuery(this);
    qry_xsvgjfp0->SetName("qry_xsvgjfp0");
    qry_xsvgjfp0->SetDatabaseName("kvo");
    // The lines join on company as well as number, and the header is the current document's
    // company: two companies may use the same document number.
    setLines(
        qry_xsvgjfp0->SQL(),
        {"SELECT A.GSDW00,A.DHAO00,A.CKRQ00,A.CKRY00,A.CKRYMC,A.YWRQ00,A.YWRY00,A.YWRYMC,",
         "A.CWRQ00,A.CWRY00,A.DWDM00,A.DWMC00,decode(A.GJBJ00,'ZM','专卖','购进') GJBJ00,A.FPHAO0,A.ZZSL00,",
         "A.PZNY00,A.PZH000,A.BEIZHU,B.GSJC00 "
         "YWGSMC,B.ZBDM00,C.SPDM00,C.SPMC00,C.SL0000,C.JE0000,C.SE0000,C.DJIA00",
         "FROM XSTGJFP1 A,XTTGSSZ0 B,XSTGJFP2 C",
         "WHERE A.GSDW00=B.GSDM00 AND A.GSDW00=C.GSDW00 AND A.DHAO00=C.DHAO00",
         "AND A.DHAO00=:DHAO00 AND A.GSDW00=:GSDW00"});
    qry_xsvgjfp0->ParamByName("DHAO00").SetDataType(ftFloat);
    qry_xsvgjfp0->ParamByName("GSDW00").SetDataType(ftString);
    qry_xsvgjfp0->BeforeOpen = [this](TDataSet* dataSet) { qry_xsvgjfp0BeforeOpen(dataSet); };
    declareFields(this, qry_xsvgjfp0, kHeaderFields);
    declareFields(this, qry_xsvgjfp0, kPrintLineFields);
}

void Tdm::qry_xstgjfp1BeforeOpen(TDataSet*) {
    qry_xstgjfp1->ParamByName("GSDM").SetAsString(HostContext[0]);
}

void Tdm::qry_xsvgjfp0BeforeOpen(TDataSet*) {
    const bool hasDocument = qry_xstgjfp1->Active() && !qry_xstgjfp1->IsEmpty();
    const double number = hasDocument ? qry_xstgjfp1->FieldByName("DHAO00")->AsFloat() : 0.0;
    const std::string company = hasDocument ? qry_xstgjfp1->FieldByName("GSDW00")->AsString() : std::string();
    qry_xsvgjfp0->ParamByName("DHAO00").SetAsFloat(number);
    qry_xsvgjfp0->ParamByName("GSDW00").SetAsString(company);
}
