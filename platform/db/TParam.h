#pragma once
#include "platform/rtl/PlatformApi.h"
// One named parameter of a statement or a stored routine: its declared kind, direction and value.
#include "platform/db/DbTypes.h"
#include "platform/db/Variant.h"

#include <string>

class PLATFORM_API TParam {
public:
    TParam() = default;
    TParam(std::string name, TFieldType dataType, TParamType paramType = ptUnknown)
        : m_name(std::move(name)), m_dataType(dataType), m_paramType(paramType) {}

    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    TFieldType DataType() const { return m_dataType; }
    void SetDataType(TFieldType type) { m_dataType = type; }
    TParamType ParamType() const { return m_paramType; }
    void SetParamType(TParamType type) { m_paramType = type; }
    int Size() const { return m_size; }
    void SetSize(int size) { m_size = size; }

    // True once a value was given (a setter or Value); a detail query takes the master's value
    // only for parameters that are not bound.
    bool Bound() const { return m_bound; }

    const Variant& Value() const { return m_value; }
    // Sets the value as it is, keeping the declared type.
    void SetValue(const Variant& value);
    bool IsNull() const { return m_value.IsNull(); }
    // Drops the value: the parameter goes as null.
    void Clear();

    std::string AsString() const { return m_value.AsString(); }
    double AsFloat() const { return m_value.AsFloat(); }
    int64_t AsInteger() const { return m_value.AsInteger(); }
    TDateTime AsDateTime() const { return m_value.AsDateTime(); }
    // Typed setters: the parameter takes the setter's type from then on.
    void SetAsString(const std::string& value);
    void SetAsFloat(double value);
    void SetAsInteger(int64_t value);
    void SetAsDateTime(TDateTime value);

    // Takes type, size and value of another parameter (or of a field's description).
    void Assign(TFieldType type, int size, const Variant& value);

private:
    void setTyped(TFieldType type, Variant value);

    std::string m_name;
    TFieldType m_dataType = ftUnknown;
    TParamType m_paramType = ptUnknown;
    int m_size = 0;
    bool m_bound = false;
    Variant m_value;
};
