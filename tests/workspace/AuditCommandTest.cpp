// The audit command of the main window refuses an empty list and an audited document with its own
// prompt, through a click on its button: no dialog opens and the function does not run.
#include "tests/support/MainWindowFixture.h"

#include "platform/forms/TSpeedButton.h"
#include "workspace/mocuna_Date.h"

#include <QApplication>
#include <QTimer>

class AuditCommandTest : public MainWindowTest {};

TEST_P(AuditCommandTest, EmptyListAndAuditedDocumentAreRefused) {
    struct Case {
        const char* company;
        double document; // 0: the list is empty
    };
    for (const Case& c : {Case{"09", 0}, Case{"01", 1003}}) {
        showWindow(c.company);
        if (c.document != 0)
            selectDocument(c.document);
        int dialogs = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (fm_date && fm_date->isVisible()) {
                ++dialogs;
                fm_date->Close();
            }
        });
        closer.start(5);
        click(m_window->sb_Audit);
        EXPECT_EQ(boxTexts(), QStringList{"该记录已审核或为空，不能审核！"}) << c.company;
        EXPECT_EQ(m_boxes->seen().value(0).caption, "系统提示");
        EXPECT_EQ(m_boxes->seen().value(0).icon, QMessageBox::Information);
        EXPECT_EQ(dialogs, 0) << c.company;
        EXPECT_EQ(lookup("SELECT COUNT(*) FROM MOCUNA_LOG").AsInteger(), 0) << c.company;
        EXPECT_EQ(documentButtons(), "10011");
        closeWindow();
    }
}

MOCUNA_DATABASE_TEST_SUITE(AuditCommandTest);
