/*
 * Keeps parameters in a deque so that references handed out by CreateParam and ParamByName survive
 * later additions at the end. Lookups scan in order with SameText and return the first match.
 * Refresh rebuilds the list from parsed names and copies over the parameters already held.
 */
#include "platform/db/TParams.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

#include <algorithm>

TParam& TParams::CreateParam(TFieldType dataType, const std::string& name, TParamType paramType) {
    // Reusing the existing parameter keeps its value and bound flag; only type and direction
    // change.
    if (TParam* held = FindParam(name)) {
        held->SetDataType(dataType);
        held->SetParamType(paramType);
        return *held;
    }
    return m_items.emplace_back(name, dataType, paramType);
}

TParam* TParams::FindParam(std::string_view name) {
    for (TParam& param : m_items)
        if (SameText(param.Name(), name))
            return &param;
    return nullptr;
}

const TParam* TParams::FindParam(std::string_view name) const {
    // Casting away const lets both overloads share one search, which modifies nothing.
    return const_cast<TParams*>(this)->FindParam(name);
}

TParam& TParams::ParamByName(std::string_view name) {
    if (TParam* param = FindParam(name))
        return *param;
    throw EDatabaseError(FormatMessage("Parameter '%s' not found", std::string(name)));
}

const TParam& TParams::ParamByName(std::string_view name) const {
    return const_cast<TParams*>(this)->ParamByName(name);
}

void TParams::Refresh(const std::vector<std::string>& names) {
    std::deque<TParam> items;
    for (const std::string& name : names) {
        // Names repeated in the SQL in any case, such as ":ID" and ":id", give one parameter under
        // the first spelling.
        if (std::any_of(items.begin(), items.end(),
                        [&name](const TParam& p) { return SameText(p.Name(), name); }))
            continue;
        const TParam* held = FindParam(name);
        // The copy carries value, type and bound flag; a new name starts untyped and unbound.
        items.push_back(held ? *held : TParam(name, ftUnknown));
    }
    // References into the previous list no longer hold after this assignment.
    m_items = std::move(items);
}
