/*
 * Builds the modal preview: a toolbar of the offered buttons with the page count at its right end,
 * above a PreviewPane that holds and draws the pages. A button exists only when its flag is in the
 * report's PreviewButtons, and it is kept in m_buttons. Pages always pass through setPages, which
 * updates the count and fits the printer's paper to the first page until the user accepts a page
 * setup. Zoom choices go into one process-wide value, so a later preview opened at pzDefault
 * starts where the last one left off.
 */
#include "platform/report/TfrPreviewForm.h"

#include "platform/forms/TApplication.h"
#include "platform/report/PreparedReportFile.h"
#include "platform/report/PreviewPane.h"
#include "platform/report/ReportErrorBox.h"
#include "platform/report/ReportPrinter.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// One filter serves both the open and the save dialogs, so files saved here are listed when
// opening.
const QString FileFilter = QStringLiteral("预览报表 (*.frp);;所有文件 (*)");

// A function-local static shared by every preview; it starts as a default-constructed PreviewZoom
// and changes only through ChooseZoom.
PreviewZoom& lastChosenZoom() {
    static PreviewZoom zoom;
    return zoom;
}

// pzPageWidth and pzOnePage fix the mode; pzDefault, or any other value, falls through to the last
// chosen zoom.
PreviewZoom zoomToOpenAt(TfrPreviewZoom setting) {
    switch (setting) {
    case pzPageWidth:
        return {PreviewZoom::Mode::PageWidth, 1.0};
    case pzOnePage:
        return {PreviewZoom::Mode::WholePage, 1.0};
    case pzDefault:
        break;
    }
    return lastChosenZoom();
}

} // namespace

TfrPreviewForm::TfrPreviewForm(TComponent* owner, TfrPreviewButtons buttons, TfrPreviewZoom initialZoom,
                               std::vector<PreparedPage> pages)
    : TForm(owner), m_pane(new PreviewPane(this)), m_pageCount(new QLabel(this)) {
    SetName("frPreviewForm");
    SetCaption("预览");
    resize(960, 720);

    auto* toolbar = new QHBoxLayout;
    // Gets a null button when zoom is not offered, and buildZoomMenu then does nothing.
    buildZoomMenu(addButton(pbZoom, QStringLiteral("缩放"), buttons));
    if (auto* button = addButton(pbLoad, QStringLiteral("打开"), buttons))
        connect(button, &QToolButton::clicked, this, &TfrPreviewForm::openFile);
    if (auto* button = addButton(pbSave, QStringLiteral("保存"), buttons))
        connect(button, &QToolButton::clicked, this, &TfrPreviewForm::saveFile);
    if (auto* button = addButton(pbPrint, QStringLiteral("打印"), buttons))
        connect(button, &QToolButton::clicked, this, &TfrPreviewForm::Print);
    if (auto* button = addButton(pbPageSetup, QStringLiteral("页面设置"), buttons))
        connect(button, &QToolButton::clicked, this, &TfrPreviewForm::PageSetup);
    if (auto* button = addButton(pbFind, QStringLiteral("查找"), buttons))
        connect(button, &QToolButton::clicked, this, &TfrPreviewForm::askFind);
    if (auto* button = addButton(pbHelp, QStringLiteral("帮助"), buttons))
        connect(button, &QToolButton::clicked, this, &TfrPreviewForm::showHelp);
    if (auto* button = addButton(pbExit, QStringLiteral("关闭"), buttons))
        connect(button, &QToolButton::clicked, this, [this] { Close(); });
    // Buttons are placed in this fixed order; kinds left out of PreviewButtons have no entry in
    // m_buttons and are skipped.
    for (const TfrPreviewButton kind : {pbZoom, pbLoad, pbSave, pbPrint, pbPageSetup, pbFind, pbHelp, pbExit})
        if (QToolButton* button = Button(kind))
            toolbar->addWidget(button);
    // Printing needs a printer; without one installed the commands stay visible but disabled.
    const bool printerInstalled = !QPrinterInfo::availablePrinters().isEmpty();
    for (const TfrPreviewButton kind : {pbPrint, pbPageSetup})
        if (QToolButton* button = Button(kind))
            button->setEnabled(printerInstalled);
    m_pageCount->setObjectName(QStringLiteral("pageCount"));
    // The stretch pushes the page count to the right end of the toolbar.
    toolbar->addStretch();
    toolbar->addWidget(m_pageCount);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(toolbar);
    layout->addWidget(m_pane, 1);

    // Going through setPages sets the count label and the paper here just as a later load does.
    setPages(std::move(pages));
    m_pane->setZoom(zoomToOpenAt(initialZoom));
}

void TfrPreviewForm::Execute(TComponent* owner, TfrPreviewButtons buttons, TfrPreviewZoom initialZoom,
                             const std::vector<PreparedPage>& pages) {
    // The form is destroyed when ShowModal returns, so each call builds a fresh preview with its
    // own printer and paper choice.
    std::unique_ptr<TfrPreviewForm> form(new TfrPreviewForm(owner, buttons, initialZoom, pages));
    form->ShowModal();
}

void TfrPreviewForm::setPages(std::vector<PreparedPage> pages) {
    // Example: three pages put 3 in the count label; an empty list puts 0 and leaves the printer's
    // paper as it was.
    m_pageCount->setText(QStringLiteral("共 %1 页").arg(pages.size()));
    // The paper follows the report until the user chooses one in the page setup.
    if (!pages.empty() && !m_paperChosen)
        ReportPrinter::matchPaper(m_printer, pages.front());
    m_pane->setPages(std::move(pages));
}

void TfrPreviewForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Close();
        return;
    }
    TForm::keyPressEvent(event);
}

QToolButton* TfrPreviewForm::Button(TfrPreviewButton kind) const {
    const auto it = m_buttons.find(kind);
    return it == m_buttons.end() ? nullptr : it->second;
}

PreviewZoom TfrPreviewForm::LastChosenZoom() {
    return lastChosenZoom();
}

QToolButton* TfrPreviewForm::addButton(TfrPreviewButton kind, const QString& caption,
                                       TfrPreviewButtons offered) {
    // Returns null for a kind not offered, so the constructor connects only buttons that exist and
    // m_buttons holds only those.
    if (!offered.testFlag(kind))
        return nullptr;
    auto* button = new QToolButton(this);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    m_buttons[kind] = button;
    return button;
}

void TfrPreviewForm::buildZoomMenu(QToolButton* button) {
    if (!button)
        return;
    auto* menu = new QMenu(button);
    // Each percent becomes a factor: 150 gives Factor 1.5.
    for (const int percent : {25, 50, 75, 100, 150, 200, 300})
        connect(menu->addAction(QStringLiteral("%1%").arg(percent)), &QAction::triggered, this,
                [this, percent] {
                    ChooseZoom({PreviewZoom::Mode::Factor, percent / 100.0});
                });
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("页宽")), &QAction::triggered, this, [this] {
        ChooseZoom({PreviewZoom::Mode::PageWidth, 1.0});
    });
    connect(menu->addAction(QStringLiteral("整页")), &QAction::triggered, this, [this] {
        ChooseZoom({PreviewZoom::Mode::WholePage, 1.0});
    });
    button->setMenu(menu);
    // InstantPopup opens the menu on a plain click, since the zoom button has no action of its
    // own.
    button->setPopupMode(QToolButton::InstantPopup);
}

void TfrPreviewForm::ChooseZoom(const PreviewZoom& zoom) {
    // Stored before it is applied, so the choice outlives this form and is what pzDefault opens at
    // in the next preview.
    lastChosenZoom() = zoom;
    m_pane->setZoom(zoom);
}

bool TfrPreviewForm::LoadPreparedReport(const QString& fileName) {
    QFile file(fileName);
    // A file that cannot be opened is treated like one that does not parse: both give nullopt.
    const auto pages =
        file.open(QIODevice::ReadOnly) ? PreparedReportFile::read(file.readAll()) : std::nullopt;
    // An empty page list is refused too; on any failure the pages shown stay unchanged.
    if (!pages || pages->empty()) {
        ReportErrorBox::show(QStringLiteral("文件“%1”不是可用的预览报表。").arg(fileName));
        return false;
    }
    setPages(*pages);
    return true;
}

bool TfrPreviewForm::SavePreparedReport(const QString& fileName) const {
    QFile file(fileName);
    const QByteArray bytes = PreparedReportFile::write(m_pane->pages());
    // A short write counts as failure, as a failed open does; Truncate drops the old content of a
    // longer file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        ReportErrorBox::show(QStringLiteral("预览报表不能保存到“%1”：%2").arg(fileName, file.errorString()));
        return false;
    }
    return true;
}

bool TfrPreviewForm::Find(const QString& text) {
    // Kept even when nothing is found, so the next find dialog offers the same text.
    m_findText = text;
    return m_pane->findNext(text);
}

void TfrPreviewForm::openFile() {
    const QString fileName =
        QFileDialog::getOpenFileName(this, QStringLiteral("打开预览报表"), QString(), FileFilter);
    if (!fileName.isEmpty())
        LoadPreparedReport(fileName);
}

void TfrPreviewForm::saveFile() {
    const QString fileName =
        QFileDialog::getSaveFileName(this, QStringLiteral("保存预览报表"), QString(), FileFilter);
    if (!fileName.isEmpty())
        SavePreparedReport(fileName);
}

bool TfrPreviewForm::Print() {
    // Prints the pane's current pages, which after a load are those of the loaded file.
    return ReportPrinter::printWithDialog(m_printer, m_pane->pages(), this);
}

bool TfrPreviewForm::PageSetup() {
    QPageSetupDialog dialog(&m_printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // From here on setPages no longer fits the paper to the pages, so the user's paper stays when
    // other files are loaded.
    m_paperChosen = true;
    return true;
}

void TfrPreviewForm::askFind() {
    bool accepted = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("查找"), QStringLiteral("查找内容："),
                                               QLineEdit::Normal, m_findText, &accepted);
    // Cancelling or entering nothing does nothing; only a search that runs and fails shows the
    // message.
    if (accepted && !text.isEmpty() && !Find(text))
        Application()->MessageBox(QStringLiteral("没有找到“%1”。").arg(text).toStdString(), "查找",
                                  MB_OK | MB_ICONINFORMATION);
}

void TfrPreviewForm::showHelp() {
    Application()->MessageBox("“缩放”选择显示比例；“打开”“保存”读写预览报表；“打印”送往打印机；"
                              "“查找”在各页中查找文字；“关闭”结束预览。",
                              "帮助", MB_OK | MB_ICONINFORMATION);
}
