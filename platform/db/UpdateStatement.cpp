/*
 * Turns an update statement into driver text once and records, for each marker in order, where its
 * value comes from, so that values() only reads a record's columns or a parameter's current value.
 */
#include "platform/db/UpdateStatement.h"

#include "platform/db/SqlParams.h"
#include "platform/db/TDataSet.h"
#include "platform/db/TField.h"
#include "platform/db/TParams.h"
#include "platform/rtl/Text.h"

namespace {

bool isOldValueName(const std::string& name) {
    // "old_Price" in any case reads the Price field as read; "OLD_" alone, with nothing after it,
    // is a plain name.
    return name.size() > 4 && SameText(std::string_view(name).substr(0, 4), "OLD_");
}

} // namespace

UpdateStatement::UpdateStatement(std::string_view sql, TParams& params, const TDataSet& dataSet,
                                 const std::function<std::string(int)>& placeholder) {
    const ParsedSql parsed = ParseSqlParams(sql);
    m_sql = parsed.Render(placeholder);
    for (const std::string& name : parsed.Names) {
        Source source;
        source.old = isOldValueName(name);
        // A field with no column, or no field at all, falls back to the parameter of the full
        // marker name, so an unmatched "OLD_X" looks for a parameter named OLD_X.
        const TField* field = dataSet.FindField(source.old ? name.substr(4) : name);
        if (field && field->columnIndex() >= 0)
            source.column = field->columnIndex();
        else
            source.param = &params.ParamByName(name);
        m_sources.push_back(source);
    }
}

std::vector<Variant> UpdateStatement::values(const DataRecord& record) const {
    std::vector<Variant> values;
    values.reserve(m_sources.size());
    for (const Source& source : m_sources) {
        if (!source.param) {
            const auto column = static_cast<size_t>(source.column);
            values.push_back(source.old ? oldValueOf(record, column) : record.values.at(column));
        } else {
            values.push_back(source.param->Value());
        }
    }
    return values;
}
