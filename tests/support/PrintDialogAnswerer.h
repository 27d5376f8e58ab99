#pragma once
// Answers the print and page setup dialogs as a user does, from the moment they open: the page setup
// with a paper by its name and an orientation, the print dialog with its print button. Also reads
// back the pages of a PDF that the printing wrote.
#include <QObject>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QTimer>

#include <vector>

class PrintDialogAnswerer : public QObject {
public:
    PrintDialogAnswerer();

    // The paper and orientation to choose in the next page setup dialog.
    void willChoosePaper(const QString& paperName, QPageLayout::Orientation orientation);

    // How many dialogs of each kind were answered.
    int pageSetups() const { return m_pageSetups; }
    int prints() const { return m_prints; }

    // The size in points of every page of a PDF file, in order.
    static std::vector<QSizeF> pdfPageSizes(const QString& fileName);

private:
    void poll();

    QTimer m_timer;
    QString m_paperName = QStringLiteral("A4");
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    int m_pageSetups = 0;
    int m_prints = 0;
};
