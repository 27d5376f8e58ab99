#include "platform/db/TUpdateSQL.h"

#include "platform/db/SqlParams.h"

TStrings& TUpdateSQL::SQL(TUpdateKind kind) {
    switch (kind) {
    case ukModify:
        return m_modifySQL;
    case ukInsert:
        return m_insertSQL;
    case ukDelete:
        break;
    }
    return m_deleteSQL;
}

TParams& TUpdateSQL::Params(TUpdateKind kind) {
    const auto at = static_cast<size_t>(kind);
    const std::string text = SQL(kind).Text();
    if (text != m_parsedText[at]) {
        m_parsedText[at] = text;
        m_params[at].Refresh(ParseSqlParams(text).Names);
    }
    return m_params[at];
}

bool TUpdateSQL::WritesInsertion(TDataSet* dataSet) const {
    if (m_insertSQL.Count() == 0)
        return false;
    return !InsertFilter || InsertFilter(dataSet);
}
