/*
 * Adapts a TDataSet to the report engine's row walk. First moves to the first row, opening the
 * dataset when allowed, Next advances, and Eof ends the walk. FieldValue turns a field of the
 * current row into a ReportValue.
 */
#include "platform/report/TfrDBDataSet.h"

#include "platform/db/TDataSet.h"
#include "platform/db/TField.h"
#include "platform/db/TFloatField.h"

void TfrDBDataSet::First() {
    if (!DataSet)
        return;
    // A closed dataset is opened only when OpenDataSource allows it; otherwise it stays closed,
    // and Eof is true at once.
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
    // A missing or closed dataset reads as being at its end, so a loop of First, Eof and Next
    // walks no rows.
    return !DataSet || !DataSet->Active() || DataSet->Eof();
}

std::optional<ReportValue> TfrDBDataSet::FieldValue(const std::string& fieldName) const {
    const TField* field = DataSet ? DataSet->FindField(fieldName) : nullptr;
    // nullopt means there is no dataset or no field of that name.
    if (!field)
        return std::nullopt;
    const Variant value = field->Value();
    const auto* number = dynamic_cast<const TFloatField*>(field);
    // Only a float field marked WholeDigits whose value is a float keeps the whole-digit flag;
    // every other value goes through toReportValue.
    if (number && number->WholeDigits() && value.Type() == ftFloat)
        return ReportValue::fromWholeDigitsNumber(value.AsFloat());
    return toReportValue(value);
}

ReportValue TfrDBDataSet::toReportValue(const Variant& value) {
    switch (value.Type()) {
    case ftString:
        return ReportValue(QString::fromStdString(value.AsString()));
    case ftInteger:
    case ftFloat:
    // Integers and booleans become plain numbers through AsFloat; ftUnknown gives a null value.
    case ftBoolean:
        return ReportValue(value.AsFloat());
    case ftDateTime:
        return ReportValue::fromDateTime(value.AsDateTime());
    case ftUnknown:
        break;
    }
    return {};
}
