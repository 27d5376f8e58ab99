#pragma once
// Reads the bytes of a template file: the first byte is the format version (21 to 24; a first byte
// of 20 or less is a file without one, read from its start as version 21), then UTF-8 lines.
#include "platform/report/ReportTemplate.h"

#include <QByteArray>

namespace TemplateReader {

constexpr int FirstVersion = 21;
constexpr int LastVersion = 24;
constexpr qsizetype MaxSize = 4 * 1024 * 1024;
constexpr int MaxPages = 100;
constexpr int MaxObjects = 20000;

struct Result {
    enum class Outcome {
        Loaded,      // the whole template was read
        Empty,       // the file holds nothing; nothing was read
        TooNew,      // a later format version; nothing was read
        Damaged,     // the content cannot be used; the template is a single empty page
        UnknownKind, // an object of a kind this engine lacks; the template holds what came before it
    };
    Outcome outcome = Outcome::Loaded;
    ReportTemplate report;
    QString message; // for the error box, when the outcome is neither Loaded nor Empty
};

Result read(const QByteArray& bytes);

} // namespace TemplateReader
