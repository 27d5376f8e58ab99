#pragma once
#include "platform/rtl/PlatformApi.h"
// A field component: one column of a dataset's records, read and written in the current record.
// Declared fields are owned by the dataset's owner (as a form resource declares them) and join the
// dataset through SetDataSet; a dataset without declared fields makes its own at opening.
#include "platform/db/DbTypes.h"
#include "platform/db/Variant.h"
#include "platform/rtl/TComponent.h"

#include <string>

class TDataSet;

class PLATFORM_API TField : public TComponent {
public:
    TField(TComponent* owner, TFieldType dataType);
    // Leaves its dataset's field list.
    ~TField() override;

    const std::string& FieldName() const { return m_fieldName; }
    void SetFieldName(const std::string& name) { m_fieldName = name; }
    TFieldType DataType() const { return m_dataType; }
    // Text fields: the declared width in bytes of the GB2312 form; values are never cut to it.
    int Size() const { return m_size; }
    void SetSize(int size) { m_size = size; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The table and column the value comes from ("TABLE.COLUMN"), as declared; informational.
    const std::string& Origin() const { return m_origin; }
    void SetOrigin(const std::string& origin) { m_origin = origin; }

    TDataSet* DataSet() const { return m_dataSet; }
    // Joins the dataset's field list (at the end) or leaves it (null); the dataset must be closed.
    void SetDataSet(TDataSet* dataSet);
    // The position of the field in its dataset's field list.
    int Index() const;

    // The value in the current record (the edit buffer while editing); null without a record.
    Variant Value() const;
    // Writes the value, converted to the field's type, into the record being edited.
    // Raises "Field '%s' cannot be modified" on a read-only field and, outside edit or insert
    // state, "<dataset>: Dataset not in edit or insert mode".
    void SetValue(const Variant& value);
    bool IsNull() const { return Value().IsNull(); }
    void Clear() { SetValue(Variant()); }

    std::string AsString() const { return Value().AsString(); }
    double AsFloat() const { return Value().AsFloat(); }
    int64_t AsInteger() const { return Value().AsInteger(); }
    TDateTime AsDateTime() const { return Value().AsDateTime(); }
    void SetAsString(const std::string& value) { SetValue(Variant(value)); }
    void SetAsFloat(double value) { SetValue(Variant(value)); }
    void SetAsInteger(int64_t value) { SetValue(Variant(value)); }
    void SetAsDateTime(TDateTime value) { SetValue(Variant::FromDateTime(value)); }

    // The text a control shows: numbers in general form, date-times as date plus long time when
    // the time is not zero, empty for null; a value that does not convert to the field's kind as
    // stored. Never raises.
    std::string DisplayText() const;
    // The same text for a value of this field in any record (a grid shows records that are not current).
    virtual std::string DisplayText(const Variant& value) const;
    // Numbers right, everything else left.
    TAlignment Alignment() const;
    // The value as read from the database (before any cached change) and as it is now.
    Variant OldValue() const;
    Variant NewValue() const { return Value(); }

    // The dataset binds the field to a result column at opening (-1 while closed).
    int columnIndex() const { return m_column; }
    void bindColumn(int column) { m_column = column; }

private:
    std::string m_fieldName;
    TFieldType m_dataType;
    int m_size = 0;
    bool m_readOnly = false;
    std::string m_origin;
    TDataSet* m_dataSet = nullptr;
    int m_column = -1;
};
