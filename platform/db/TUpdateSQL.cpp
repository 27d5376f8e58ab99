/*
 * Hands out the update object's statements by kind and the parameter lists parsed from them,
 * parsing a statement again only when its text has changed since the last request.
 */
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
    return parsedParams(static_cast<size_t>(kind), SQL(kind));
}

TParams& TUpdateSQL::LockParams() {
    return parsedParams(3, m_lockSQL);
}

TParams& TUpdateSQL::parsedParams(size_t at, const TStrings& sql) {
    const std::string text = sql.Text();
    // Parsing only on a changed text lets repeated calls return the same list untouched.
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
