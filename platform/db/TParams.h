#pragma once
#include "platform/rtl/PlatformApi.h"
// An ordered list of parameters, looked up by name without regard to letter case.
#include "platform/db/TParam.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

class PLATFORM_API TParams {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    TParam& operator[](int index) { return m_items.at(static_cast<size_t>(index)); }
    const TParam& operator[](int index) const { return m_items.at(static_cast<size_t>(index)); }

    // Adds a parameter at the end and returns it; references to earlier ones stay valid. When one
    // of that name exists already (a query's parameter parsed from its SQL), that one takes the
    // type and direction instead.
    TParam& CreateParam(TFieldType dataType, const std::string& name, TParamType paramType = ptUnknown);
    // The first parameter of that name (letter case ignored), or null.
    TParam* FindParam(std::string_view name);
    const TParam* FindParam(std::string_view name) const;
    // As FindParam, but a missing name raises EDatabaseError "Parameter '%s' not found".
    TParam& ParamByName(std::string_view name);
    const TParam& ParamByName(std::string_view name) const;
    void Clear() { m_items.clear(); }
    // Makes the list hold the distinct names in their order (letter case ignored), keeping the
    // settings and values of the parameters it already held under those names.
    void Refresh(const std::vector<std::string>& names);

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::deque<TParam> m_items;
};
