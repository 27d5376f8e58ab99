/*
 * Polls every 10 ms for the active modal widget and, once it is exposed, answers it. A page setup
 * dialog gets the stored paper name and orientation and then OK. A print dialog gets OK, and each
 * kind is counted. pdfPageSizes scans a PDF's raw text for MediaBox entries to give each page's
 * width and height in points.
 */
#include "tests/support/PrintDialogAnswerer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void pressOk(QWidget* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    // Without an OK button, the failure is recorded and the dialog is closed so its modal loop
    // still ends.
    if (!ok) {
        ADD_FAILURE() << "the dialog has no OK button";
        dialog->close();
        return;
    }
    QTest::mouseClick(ok, Qt::LeftButton);
}

} // namespace

PrintDialogAnswerer::PrintDialogAnswerer() {
    connect(&m_timer, &QTimer::timeout, this, &PrintDialogAnswerer::poll);
    m_timer.start(10);
}

void PrintDialogAnswerer::willChoosePaper(const QString& paperName, QPageLayout::Orientation orientation) {
    m_paperName = paperName;
    m_orientation = orientation;
}

void PrintDialogAnswerer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // A dialog takes input once it is on screen.
    if (!QTest::qWaitForWindowExposed(modal))
        return;
    if (auto* setup = qobject_cast<QPageSetupDialog*>(modal)) {
        ++m_pageSetups;
        auto* paper = setup->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        // A missing combo gives index -1, which the expectation below reports instead of
        // dereferencing null.
        const int index = paper ? paper->findText(m_paperName) : -1;
        EXPECT_GE(index, 0) << "no paper " << m_paperName.toStdString();
        if (index >= 0)
            paper->setCurrentIndex(index);
        const QString orientation = m_orientation == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                            : QStringLiteral("portrait");
        if (auto* button = setup->findChild<QRadioButton*>(orientation)) {
            button->setFocus();
            // Pressing Space on the focused radio button checks it the way a keypress does, so the
            // dialog's own handlers run.
            QTest::keyClick(button, Qt::Key_Space);
        }
        EXPECT_TRUE(setup->findChild<QRadioButton*>(orientation)->isChecked()) << orientation.toStdString();
        pressOk(setup);
    } else if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
        ++m_prints;
        pressOk(print);
    }
}

std::vector<QSizeF> PrintDialogAnswerer::pdfPageSizes(const QString& fileName) {
    QFile file(fileName);
    std::vector<QSizeF> sizes;
    if (!file.open(QIODevice::ReadOnly))
        return sizes;
    // Only boxes starting at 0 0 with plain decimal numbers match; "/MediaBox [0 0 595 842]" gives
    // 595 x 842.
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    // Latin-1 maps every byte to one character, so binary streams in the file cannot break the
    // text search.
    const QString text = QString::fromLatin1(file.readAll());
    for (const QRegularExpressionMatch& match : mediaBox.globalMatch(text))
        sizes.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
    return sizes;
}
