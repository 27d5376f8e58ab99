// The template reader over any bytes: every file ends in one of its outcomes, and one that is read
// whole or in part stays within the reader's limits.
#include "platform/report/TemplateReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TemplateReader::Result result = TemplateReader::read(bytes);
    using Outcome = TemplateReader::Result::Outcome;
    if (result.outcome == Outcome::Damaged && result.report.pages.size() != 1)
        std::abort();
    if (result.outcome != Outcome::Loaded && result.outcome != Outcome::Empty && result.message.isEmpty())
        std::abort();
    if (static_cast<int>(result.report.pages.size()) > TemplateReader::MaxPages)
        std::abort();
    return 0;
}
