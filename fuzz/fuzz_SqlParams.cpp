// ParseSqlParams over any text: one more fragment than markers, and the text rebuilt from fragments
// and ":NAME" markers is the text parsed.
#include "platform/db/SqlParams.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view sql(reinterpret_cast<const char*>(data), size);
    const ParsedSql parsed = ParseSqlParams(sql);
    if (parsed.Fragments.size() != parsed.Names.size() + 1)
        std::abort();
    for (const std::string& name : parsed.Names)
        if (name.empty())
            std::abort();
    const std::string rebuilt = parsed.Render([&parsed](int i) { return ":" + parsed.Names.at(i - 1); });
    if (rebuilt != sql)
        std::abort();
    return 0;
}
