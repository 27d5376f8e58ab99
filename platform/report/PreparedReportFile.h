#pragma once
// The file of a prepared report, as the preview saves and opens it: a header line, then one line per
// page and per primitive, in the same line syntax as templates.
#include "platform/report/PreparedPage.h"

#include <QByteArray>

#include <optional>

namespace PreparedReportFile {

QByteArray write(const std::vector<PreparedPage>& pages);
// The pages of a file written by write(); nullopt when the bytes are no prepared report.
std::optional<std::vector<PreparedPage>> read(const QByteArray& bytes);

} // namespace PreparedReportFile
