#pragma once
// A statement of an update object made ready for a run of changes of one dataset: parsed once,
// each marker tied to what it takes — a column of the record (its value now, or as read for an
// "OLD_" name) or, without a field of its name, the update object's parameter — so that each
// record only gathers its values.
#include "platform/db/DataRecord.h"
#include "platform/db/Variant.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TDataSet;
class TParam;
class TParams;

class UpdateStatement {
public:
    // A marker that names neither a field nor a parameter raises "Parameter '%s' not found".
    UpdateStatement(std::string_view sql, TParams& params, const TDataSet& dataSet,
                    const std::function<std::string(int)>& placeholder);

    // The text with the driver's placeholders.
    const std::string& sql() const { return m_sql; }
    // The value of each marker in order for the record.
    std::vector<Variant> values(const DataRecord& record) const;

private:
    struct Source {
        int column = -1; // the record's column, or -1 for the parameter
        bool old = false;
        const TParam* param = nullptr;
    };

    std::string m_sql;
    std::vector<Source> m_sources;
};
