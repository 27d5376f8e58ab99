// The engine's progress window: it appears only when preparing takes a while, keeps the other windows
// from input while it is open, and its cancel button ends the preparing without pages or preview.
#include "MemoryDataset.h"
#include "TemplateText.h"

#include "platform/forms/TForm.h"
#include "platform/report/TfrReport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Rows that take a while to arrive, as from a slow database.
class SlowDataset : public MemoryDataset {
public:
    using MemoryDataset::MemoryDataset;
    void Next() override {
        QThread::msleep(20);
        MemoryDataset::Next();
    }
};

QProgressDialog* visibleProgress() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Gives the report the dataset and a template whose master band prints once for each of its rows.
bool loadOneBandOver(TfrReport& report, TfrDataset& dataset) {
    report.Dataset = &dataset;
    QTemporaryFile file;
    if (!file.open())
        return false;
    const QString name = QString::fromStdString(dataset.Name());
    file.write(templateBytes(24, QStringLiteral("page\nband masterdata height=5 dataset=%1\n").arg(name)));
    file.close();
    return report.LoadFromFile(file.fileName().toStdString());
}

} // namespace

TEST(ProgressWindow, CancelEndsThePreparingWithoutPages) {
    TComponent owner;
    std::vector<MemoryDataset::Row> rows(1000, MemoryDataset::Row{{"N", ReportValue(1)}});
    auto* dataset = new SlowDataset(&owner, "slow", rows);
    TfrReport report(&owner);
    ASSERT_TRUE(loadOneBandOver(report, *dataset));

    TForm mainWindow(nullptr);
    mainWindow.show();
    bool seen = false;
    bool mainDisabled = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QProgressDialog* progress = visibleProgress();
        if (!progress || seen)
            return;
        seen = true;
        mainDisabled = !mainWindow.isEnabled();
        QAbstractButton* cancel = progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    watcher.start(10);
    EXPECT_FALSE(report.PrepareReport());
    watcher.stop();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(mainDisabled);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_TRUE(report.PreparedPages().empty());
    EXPECT_EQ(visibleProgress(), nullptr);
    EXPECT_FALSE(dataset->Eof()) << "cancelled before the end";
}

TEST(ProgressWindow, AQuickReportShowsNone) {
    TComponent owner;
    auto* dataset = new MemoryDataset(&owner, "quick", {MemoryDataset::Row{{"N", ReportValue(1)}}});
    TfrReport report(&owner);
    ASSERT_TRUE(loadOneBandOver(report, *dataset));
    int shown = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] { shown += visibleProgress() != nullptr; });
    watcher.start(0);
    EXPECT_TRUE(report.PrepareReport());
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(report.PreparedPages().size(), 1u);
}
