// The commands cost PostgreSQL a fixed number of round trips, whatever the number of lines they
// touch: a save of one line or of thirty, in a transaction of its own or inside the host's, and a
// save refused for a line another user changed; showing the window; an audit and a withdrawal,
// each with the list read again. The library's connections run through a relay on the loopback
// interface that counts the round trips (see relay/LoopbackRelay.h), with a delay longer than the
// library's own work between two statements on a busy machine, so that work that waits for no
// answer is never counted as a round trip.
#include "tests/faults/FaultFixture.h"
#include "tests/faults/ServerAddressOverride.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/rtl/FormatDateTime.h"
#include "relay/LoopbackRelay.h"
#include "workspace/mocuna_Date.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace {
// Document 1004 of company 01: thirty lines at a price of 10; and older documents, more than a
// first batch of the list, so that the list is read through a server cursor.
const char* const kDocuments = R"SQL(
INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00) VALUES ('01', 1004, '2024-03-04 10:00:00');
INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00)
    SELECT '01', 2000 + n, TIMESTAMP '2001-01-01' FROM generate_series(1, 150) AS n;
INSERT INTO GSTJYGL1 (SPDM00, SPMC00)
    SELECT 'T' || lpad(n::text, 3, '0'), 'item ' || n FROM generate_series(1, 30) AS n;
INSERT INTO XSTGJFP2 (GSDW00, DHAO00, SPDM00, SPMC00, DJIA00, SL0000, JE0000, SE0000)
    SELECT '01', 1004, 'T' || lpad(n::text, 3, '0'), 'item ' || n, 10, 2, 20, 3.4
    FROM generate_series(1, 30) AS n;
)SQL";
constexpr std::chrono::milliseconds kRoundTrip{40};
} // namespace

class RoundTripsTest : public FaultTest {
protected:
    // The audit dialog's first date: 6 March 2024, in the locale's short form.
    static std::string workingDate() { return FormatDateTime(FormatSettings().ShortDateFormat, 45357); }

    void SetUp() override {
        if (GetParam() != TestDriver::PostgreSQL)
            GTEST_SKIP() << "round trips are a server's";
        if (const char* shared = std::getenv("MOCUNA_TEST_PG")) {
            m_relay =
                std::make_unique<LoopbackRelay>(LoopbackRelay::Settings{.serverPort = ServerPort(shared),
                                                                        .roundTrip = kRoundTrip,
                                                                        .lifetime = std::chrono::minutes(10),
                                                                        .newWatch = {}});
            m_address.emplace(OnPort(shared, m_relay->Port()));
        }
        FaultTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Db().Exec(kDocuments);
    }
    void TearDown() override {
        FaultTest::TearDown();
        m_address.reset();
        m_relay.reset();
    }

    // The round trips a command makes, counted once what ran before it has passed the relay.
    int64_t roundTripsOf(const std::function<void()>& command) {
        QTest::qWait(static_cast<int>(2 * kRoundTrip.count()));
        m_relay->BeginRoundTrip();
        const int64_t before = m_relay->RoundTrips();
        command();
        return m_relay->RoundTrips() - before;
    }
    // The window shown and closed a few times: its readers are connected and hold its queries
    // prepared, as they do after the first few commands of a session.
    void warmUp() {
        for (int showing = 0; showing < 3; ++showing) {
            showWindow("01", "", workingDate());
            closeWindow();
        }
    }
    // Clicks the audit button and OK in the audit-date dialog, as the user does.
    void auditWithTheDialog() {
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&user] {
            if (!fm_date || !fm_date->isVisible() ||
                qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                return;
            user.stop();
            QTest::mouseClick(fm_date->Button1, Qt::LeftButton);
        });
        user.start(10);
        click(m_window->sb_Audit);
    }

    std::unique_ptr<LoopbackRelay> m_relay;
    std::optional<ServerAddressOverride> m_address;
};

TEST_P(RoundTripsTest, ASaveCostsTheSameWhateverItsLines) {
    struct Case {
        const char* name;
        int lines;
        bool inHostTransaction;
        const char* otherUser;
        int64_t roundTrips;
        const char* box;
    };
    const Case cases[] = {
        {"one line", 1, false, nullptr, 3, "保存成功！"},
        {"thirty lines", 30, false, nullptr, 3, "保存成功！"},
        {"thirty lines in the host's transaction", 30, true, nullptr, 3, "保存成功！"},
        // The checks of every line, then the rollback; no line is written.
        {"thirty lines, the last changed by another user", 30, false,
         "UPDATE XSTGJFP2 SET DJIA00 = 99 WHERE DHAO00 = 1004 AND SPDM00 = 'T030'", 2,
         "Couldn't perform the edit because another user changed the record."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showWindow("01", "", workingDate());
        selectDocument(1004);
        click(m_window->sb_edit);
        TQuery* lines = dm->qry_xstgjfp2;
        for (int line = 0; line < c.lines; ++line) {
            lines->Edit();
            lines->FieldByName("DJIA00")->SetAsFloat(11 + line);
            lines->Next();
        }
        if (c.otherUser)
            Db().OpenSecondConnection()->ExecSQL(c.otherUser);
        TDatabase& host = Db().Database();
        if (c.inHostTransaction) {
            host.StartTransaction();
            host.ExecSQL("UPDATE XTTGSSZ0 SET GSJC00 = GSJC00 WHERE GSDM00 = '01'");
        }
        m_boxesBefore = m_boxes->seen().size();

        EXPECT_EQ(roundTripsOf([this] { click(m_window->sb_save); }), c.roundTrips);

        EXPECT_EQ(boxesSinceEdit(), c.box);
        if (c.inHostTransaction)
            host.Commit();
        EXPECT_EQ(lookup("SELECT COUNT(*) FROM XSTGJFP2 WHERE DHAO00 = 1004 AND DJIA00 NOT IN (10, 99)")
                      .AsInteger(),
                  c.otherUser ? 0 : c.lines);
        Db().Exec("UPDATE XSTGJFP2 SET DJIA00 = 10 WHERE DHAO00 = 1004");
        closeWindow();
    }
}

TEST_P(RoundTripsTest, ShowingTheWindowCostsTwo) {
    warmUp();
    EXPECT_LE(roundTripsOf([this] { showWindow("01", "", workingDate()); }), 2);
    EXPECT_EQ(dm->qry_xstgjfp1->FieldByName("DHAO00")->AsFloat(), 1002);
    EXPECT_EQ(dm->qry_xstgjfp2->RecordCount(), 1) << "the first document's line that has an item";
}

TEST_P(RoundTripsTest, AnAuditAndAWithdrawalWithTheListReadAgainCostFourEach) {
    warmUp();
    showWindow("01", "", workingDate());
    selectDocument(1003);
    click(m_window->sb_CancelAudi); // the first call also prepares the function's statement
    ASSERT_EQ(boxTexts().value(0), "弃审成功！");

    // The call and its BEGIN go together; its COMMIT waits for the answer's check, so that an answer
    // refused undoes the call; then the list and the lines.
    selectDocument(1003);
    EXPECT_LE(roundTripsOf([this] { auditWithTheDialog(); }), 4);
    EXPECT_EQ(boxTexts().value(1), "审核成功！");
    selectDocument(1003);
    EXPECT_LE(roundTripsOf([this] { click(m_window->sb_CancelAudi); }), 4);
    EXPECT_EQ(boxTexts().value(2), "弃审成功！");
    EXPECT_EQ(boxTexts().size(), 3);
}

MOCUNA_DATABASE_TEST_SUITE(RoundTripsTest);
