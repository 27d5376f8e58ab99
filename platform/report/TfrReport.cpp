/*
 * Loads a template file, prepares it into pages and opens the preview on them. PrepareReport hands
 * the template, the global variables and a dataset lookup to ReportPreparer; the lookup tries the
 * report's own Dataset first, then the owner's components by name. m_pages is cleared at the start
 * of every prepare, so a failed or cancelled run leaves nothing for ShowPreparedReport to show.
 */
#include "platform/report/TfrReport.h"

#include "platform/forms/TApplication.h"
#include "platform/forms/TModalRun.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportErrorBox.h"
#include "platform/report/ReportPreparer.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/TfrDataset.h"
#include "platform/report/TfrPreviewForm.h"
#include "platform/report/TfrVariables.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include <memory>

namespace {

constexpr int ProgressDelayMs = 500; // a report prepared faster than this shows no progress window

} // namespace

TfrReport::TfrReport(TComponent* owner) : TComponent(owner) {}

bool TfrReport::LoadFromFile(const std::string& fileName) {
    const QString path = QString::fromStdString(fileName);
    const QFileInfo info(path);
    // A missing path is not an error: false, with the held template unchanged.
    if (!info.exists())
        return false;
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw EFOpenError(FormatMessage("Cannot open file \"%s\".", fileName));
    // One byte past the limit is enough to tell the reader the file is too large.
    const QByteArray bytes = file.read(TemplateReader::MaxSize + 1);
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(FormatMessage("Cannot open file \"%s\".", fileName));
    TemplateReader::Result result = TemplateReader::read(bytes);
    using Outcome = TemplateReader::Result::Outcome;
    // An empty file holds no template: the caller reports it as it reports a missing one.
    if (result.outcome == Outcome::Empty)
        return false;
    // A template of a later format version is not taken; its message still shows and the call
    // returns true.
    if (result.outcome != Outcome::TooNew)
        m_template = std::move(result.report);
    if (!result.message.isEmpty())
        ReportErrorBox::show(result.message);
    return true;
}

bool TfrReport::PrepareReport() {
    m_pages.clear();
    // The progress window appears only once preparing has taken a while, so short reports flash nothing.
    std::unique_ptr<QProgressDialog> progressWindow;
    std::unique_ptr<TModalRun> modalRun;
    QElapsedTimer elapsed;
    elapsed.start();
    // Called by the preparer with the rows done so far; returning false cancels. Example: at 300
    // ms it returns true with no window; from 500 ms on the window is created once and then
    // relabelled on each call.
    const auto progress = [&](int rows) {
        if (!ShowProgress)
            return true;
        if (!progressWindow) {
            if (elapsed.elapsed() < ProgressDelayMs)
                return true;
            progressWindow = std::make_unique<QProgressDialog>();
            progressWindow->setWindowTitle(QStringLiteral("报表"));
            progressWindow->setCancelButtonText(QStringLiteral("取消"));
            // A range of 0 to 0 makes the bar a busy indicator instead of a percentage.
            progressWindow->setRange(0, 0);
            Application()->AdoptWindow(progressWindow.get());
            modalRun = std::make_unique<TModalRun>(progressWindow.get());
            progressWindow->show();
        }
        progressWindow->setLabelText(QStringLiteral("正在准备报表…已处理 %1 行").arg(rows));
        // Events are processed here so the cancel button can be pressed while preparing runs.
        QCoreApplication::processEvents();
        return !progressWindow->wasCanceled();
    };
    try {
        ReportPreparer preparer(
            m_template, [this](const QString& name) { return findDataset(name); }, frVariables(),
            FormatSettings());
        auto pages = preparer.prepare(progress);
        if (!pages)
            return false;
        m_pages = std::move(*pages);
        return true;
    } catch (const ReportError& error) {
        // The modal run and the progress window are ended before the error box appears, so the box
        // does not show over a live progress window.
        modalRun.reset();
        progressWindow.reset();
        ReportErrorBox::show(QString::fromStdString(error.Message));
        return false;
    }
}

void TfrReport::ShowReport() {
    if (PrepareReport())
        ShowPreparedReport();
}

void TfrReport::ShowPreparedReport() {
    if (m_pages.empty())
        return;
    TfrPreviewForm::Execute(this, PreviewButtons, InitialZoom, m_pages);
}

TfrDataset* TfrReport::findDataset(const QString& name) const {
    const std::string wanted = name.toStdString();
    // The report's own adapter wins over a component of the same name; the names compare with
    // SameText.
    if (Dataset && SameText(Dataset->Name(), wanted))
        return Dataset;
    if (!Owner())
        return nullptr;
    // A component of that name that is not a dataset adapter yields null, as a missing one does.
    return dynamic_cast<TfrDataset*>(Owner()->FindComponent(wanted));
}
