#include "tests/workspace/AuditDialogFixture.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TDateTimePicker.h"
#include "platform/rtl/FormatDateTime.h"
#include "sql/HostDatabase.h"
#include "workspace/mocuna_Date.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <regex>

namespace {

// Company 01: 1002 and 1001 share their date (1002 is listed first of the two), 1000 has no
// document date (listed last by SQLite, first by PostgreSQL),
// 123456789012345 is older. Company 02 holds a document of the same number 1001.
const char* const kDocuments = R"SQL(
INSERT INTO XTTGSSZ0 (GSDM00, GSJC00, GSMC00, ZBDM00) VALUES ('01', '东城分公司', '东城分公司', 'ZB');
INSERT INTO XTTGSSZ0 (GSDM00, GSJC00, GSMC00, ZBDM00) VALUES ('02', '西城分公司', '西城分公司', 'ZB');
INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00, CKRYMC) VALUES ('01', 1002, '2024-03-05 10:00:00', '张三');
INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00, CKRYMC) VALUES ('01', 1001, '2024-03-05 10:00:00', '张三');
INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRYMC) VALUES ('01', 1000, '张三');
INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00, CKRYMC) VALUES ('01', 123456789012345, '2024-03-01 09:00:00', '张三');
INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00, CKRYMC) VALUES ('02', 1001, '2024-03-05 10:00:00', '李四');
)SQL";

} // namespace

void AuditDialogTest::SetUp() {
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    CreateHostDatabase(Db().Database());
    Db().Exec(kDocuments);
    m_call = std::make_unique<CallObjects>(nullptr, Db().Session());
    m_call->CreateDataModule();
    m_call->FillHostContext({"01", "", "A01", "王审核", workingDateText(at(2024, 3, 5, 8, 30))});
    dm->qry_xstgjfp1->Open();
    m_firstDocument = dm->qry_xstgjfp1->FieldByName("DHAO00")->AsFloat();
    // A timer does not fire again while its own handler runs, and the user's script waits in
    // the boxes it opens: the answerer needs a timer of its own.
    QObject::connect(&m_answerer, &QTimer::timeout, [this] { answerBox(); });
    m_answerer.start(5);
}

void AuditDialogTest::TearDown() {
    m_answerer.stop();
    m_call.reset();
    DatabaseTest::TearDown();
}

TDateTime at(int year, int month, int day, int hour, int min, int sec, int msec) {
    TDateTime date = 0;
    TDateTime time = 0;
    EXPECT_TRUE(TryEncodeDate(year, month, day, date));
    EXPECT_TRUE(TryEncodeTime(hour, min, sec, msec, time));
    return ComposeDateTime(date, time);
}

std::string AuditDialogTest::workingDateText(TDateTime value, bool withTime) {
    // Four-digit years, which every short date format reads as written: the tests name days as far
    // from now as 1700 and 1899, which two digits would move into this century.
    const std::string format =
        std::regex_replace(FormatSettings().ShortDateFormat, std::regex("[yY]+"), "yyyy") +
        (withTime ? " hh:nn:ss" : "");
    return FormatDateTime(format, value);
}

void AuditDialogTest::selectDocument(double number) {
    TQuery* list = dm->qry_xstgjfp1;
    for (list->First(); !list->Eof(); list->Next())
        if (list->FieldByName("DHAO00")->AsFloat() == number)
            return;
    FAIL() << "document " << number << " is not listed";
}

bool AuditDialogTest::runDialog(const std::function<void(Tfm_date& dialog)>& user) {
    bool userDone = false;
    bool leftOpen = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // A box of the show handler disables the dialog before it shows itself.
        if (userDone || !fm_date || !fm_date->isVisible() || !fm_date->isEnabled() ||
            QApplication::activeModalWidget())
            return;
        userDone = true;
        user(*fm_date);
        leftOpen = fm_date && fm_date->isVisible();
        if (leftOpen)
            fm_date->Close();
    });
    driver.start(5);
    const int applicationComponents = Application()->ComponentCount();
    RunAuditDialog();
    EXPECT_TRUE(userDone);
    // The dialog is freed and forgotten when its run ends.
    EXPECT_EQ(fm_date, nullptr);
    EXPECT_EQ(Application()->ComponentCount(), applicationComponents);
    return leftOpen;
}

void AuditDialogTest::answerBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    const SeenBox seen{box->windowTitle(), box->icon(), box->text(),
                       fm_date ? fm_date->Dtp_shrq->DateTime() : TDateTime(-1)};
    m_boxes.push_back(seen);
    if (m_onBox)
        m_onBox(seen);
    box->button(QMessageBox::Ok)->click();
}

std::vector<FunctionCall> AuditDialogTest::functionCalls() {
    TQuery query;
    query.SetDatabaseName("kvo");
    query.SQL().Add("SELECT BJ, YWGSDM, DH, SHRY00, SHRYMC, SHRQ00 FROM MOCUNA_LOG ORDER BY LOG_ID");
    query.Open();
    std::vector<FunctionCall> calls;
    for (; !query.Eof(); query.Next())
        calls.push_back({query.Fields(0)->AsFloat(), query.Fields(1)->AsString(), query.Fields(2)->AsString(),
                         query.Fields(3)->AsString(), query.Fields(4)->AsString(), query.Fields(5)->Value()});
    return calls;
}
