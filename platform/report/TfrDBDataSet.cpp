#include "platform/report/TfrDBDataSet.h"

#include "platform/db/TDataSet.h"
#include "platform/db/TField.h"

void TfrDBDataSet::First() {
    if (!DataSet)
        return;
    if (!DataSet->Active() && OpenDataSource)
        DataSet->Open();
    if (DataSet->Active())
        DataSet->First();
}

void TfrDBDataSet::Next() {
    if (DataSet && DataSet->Active())
        DataSet->Next();
}

bool TfrDBDataSet::Eof() const {
    return !DataSet || !DataSet->Active() || DataSet->Eof();
}

std::optional<ReportValue> TfrDBDataSet::FieldValue(const std::string& fieldName) const {
    const TField* field = DataSet ? DataSet->FindField(fieldName) : nullptr;
    if (!field)
        return std::nullopt;
    return toReportValue(field->Value());
}

ReportValue TfrDBDataSet::toReportValue(const Variant& value) {
    switch (value.Type()) {
    case ftString:
        return ReportValue(QString::fromStdString(value.AsString()));
    case ftInteger:
    case ftFloat:
    case ftBoolean:
        return ReportValue(value.AsFloat());
    case ftDateTime:
        return ReportValue::fromDateTime(value.AsDateTime());
    case ftUnknown:
        break;
    }
    return {};
}
