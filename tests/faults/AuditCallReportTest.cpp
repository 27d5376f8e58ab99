// An audit (the audit dialog's OK on document 1002) and a withdrawal (of document 1003) are reported
// as they happened: a command whose box reports a failure changed nothing in the database, and a
// command that changed the database reports the function's success first. Each case refuses one
// step of the command's path: a text input too long to be sent, the function's change of the
// document, its audit trail, an answer too long to be taken, the removal of SQLite's call row, the
// commit, the connection at the commit (PostgreSQL), and the list read again after the call.
#include "tests/faults/FaultFixture.h"

#include "platform/forms/TSpeedButton.h"
#include "platform/rtl/FormatDateTime.h"

namespace {

enum class Command { Audit, Withdrawal };

enum class Step {
    None,
    AuditorNameTooLong,
    DocumentChangeRefused,
    AuditTrailRefused,
    AnswerTooLong,
    CallRowKept,
    CommitRefused,
    ConnectionLostAtCommit,
    ListReadAgainFails,
};

struct Case {
    const char* name;
    Step step;
    // The boxes the command shows, joined by " | ", "{done}" standing for the function's success
    // text; empty for a driver that has no such step. postgresBoxes null: as on SQLite.
    const char* sqliteBoxes;
    const char* postgresBoxes;
    bool stored;
};

const char* const kDone = "{done}";

const Case kCases[] = {
    {"nothing refused", Step::None, kDone, nullptr, true},
    {"auditor name longer than its buffer", Step::AuditorNameTooLong,
     "Parameter 'SHRYMC' truncated on input.", nullptr, false},
    {"document change refused", Step::DocumentChangeRefused, "document refused.", nullptr, false},
    {"audit trail refused", Step::AuditTrailRefused, "log refused.", nullptr, false},
    {"answer longer than its buffer", Step::AnswerTooLong, "Parameter 'Result' truncated on output.", nullptr,
     false},
    {"call row kept", Step::CallRowKept, "call row kept.", "", false},
    {"commit refused", Step::CommitRefused, "FOREIGN KEY constraint failed.", "commit refused.", false},
    {"connection lost at the commit", Step::ConnectionLostAtCommit, "",
     "Connection to the database lost: terminating connection due to administrator command.", false},
    {"list read again fails", Step::ListReadAgainFails, "{done} | no such table: XTTGSSZ0.",
     "{done} | relation \"xttgssz0\" does not exist.", true},
};

std::string doneText(Command command) {
    return command == Command::Audit ? "审核成功！" : "弃审成功！";
}

std::string withDoneText(std::string boxes, Command command) {
    const size_t at = boxes.find(kDone);
    if (at != std::string::npos)
        boxes.replace(at, std::string(kDone).size(), doneText(command));
    return boxes;
}

// 128 characters of two GB2312 bytes each: one byte more than a text buffer holds.
std::string textOf256Bytes() {
    std::string text;
    for (int i = 0; i < 128; ++i)
        text += "长";
    return text;
}

class AuditCallReportTest : public FaultTest {
protected:
    // A fresh database with the step refused; false when the driver has no such step.
    bool freshWithRefused(const Case& c) {
        TearDown();
        SetUp();
        const char* boxes =
            GetParam() == TestDriver::SQLite || !c.postgresBoxes ? c.sqliteBoxes : c.postgresBoxes;
        if (!*boxes)
            return false;
        m_expectedBoxes = boxes;
        refuse(c.step);
        return true;
    }

    // Makes the database refuse one step of the call; steps of the window are refused by run().
    void refuse(Step step) {
        const bool sqlite = GetParam() == TestDriver::SQLite;
        if (!sqlite)
            Db().Exec("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                      "$$ BEGIN RAISE EXCEPTION '%', TG_ARGV[0]; END $$");
        const auto refuseBefore = [&](const char* event, const char* table, const char* message) {
            const std::string name = std::string("refuse_") + table;
            Db().Exec(sqlite ? "CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table +
                                   " BEGIN SELECT RAISE(ABORT, '" + message + "'); END"
                             : "CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table +
                                   " FOR EACH ROW EXECUTE FUNCTION refuse('" + message + "')");
        };
        switch (step) {
        case Step::None:
        case Step::AuditorNameTooLong:
        case Step::ListReadAgainFails:
            break;
        case Step::DocumentChangeRefused:
            refuseBefore("UPDATE", "XSTGJFP1", "document refused");
            break;
        case Step::AuditTrailRefused:
            refuseBefore("INSERT", "MOCUNA_LOG", "log refused");
            break;
        case Step::CallRowKept:
            refuseBefore("DELETE", "FUNC_MOCUNA_CALL", "call row kept");
            break;
        case Step::AnswerTooLong:
            if (!sqlite)
                Db().Exec("ALTER TABLE MOCUNA_OUTCOME ALTER COLUMN RESULT TYPE TEXT; "
                          "ALTER TABLE MOCUNA_LOG ALTER COLUMN RESULT TYPE TEXT");
            Db().Exec("UPDATE MOCUNA_OUTCOME SET RESULT = '" + textOf256Bytes() +
                      "' WHERE CODE IN ('AUDITED', 'WITHDRAWN')");
            break;
        case Step::CommitRefused:
            // A deferred check that every call's trail fails, run only when the transaction commits.
            Db().Exec(
                sqlite
                    ? "PRAGMA foreign_keys = ON; "
                      "CREATE TABLE COMMIT_GUARD (ID INTEGER PRIMARY KEY); "
                      "CREATE TABLE COMMIT_CHECK (ID REFERENCES COMMIT_GUARD (ID) "
                      "    DEFERRABLE INITIALLY DEFERRED); "
                      "CREATE TRIGGER check_at_commit AFTER INSERT ON MOCUNA_LOG "
                      "BEGIN INSERT INTO COMMIT_CHECK VALUES (1); END"
                    : "CREATE CONSTRAINT TRIGGER refuse_at_commit AFTER INSERT ON MOCUNA_LOG "
                      "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION refuse('commit refused')");
            break;
        case Step::ConnectionLostAtCommit:
            Db().Exec("CREATE FUNCTION end_own_connection() RETURNS trigger LANGUAGE plpgsql AS "
                      "$$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NULL; END $$; "
                      "CREATE CONSTRAINT TRIGGER end_at_commit AFTER INSERT ON MOCUNA_LOG "
                      "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION end_own_connection()");
            break;
        }
    }

    // Gives the command on its document as the auditor does, with the window's steps refused: the
    // audit through the dialog, OK once and Cancel when the dialog stays open. True when it stays open.
    bool run(Command command, Step step) {
        showWindow("01", "", FormatDateTime(FormatSettings().ShortDateFormat, 45357)); // 2024-03-06
        selectDocument(document(command));
        if (step == Step::AuditorNameTooLong)
            HostContext[3] = textOf256Bytes();
        if (step == Step::ListReadAgainFails)
            m_boxes->onEachBox([this, command](const MessageBoxAnswerer::Seen& box) {
                // While the function's text shows, after the call and before the list is read again.
                if (box.text.toStdString() != doneText(command))
                    return;
                Db().OpenSecondConnection()->ExecuteScript(
                    GetParam() == TestDriver::SQLite
                        ? "ALTER TABLE XTTGSSZ0 RENAME TO XTTGSSZ0_GONE"
                        : "SET lock_timeout = '10s'; ALTER TABLE XTTGSSZ0 RENAME TO XTTGSSZ0_GONE");
            });
        if (command == Command::Withdrawal) {
            click(m_window->sb_CancelAudi);
            return false;
        }
        return auditPressingOkThenCancel() == 2;
    }

    static double document(Command command) { return command == Command::Audit ? 1002 : 1003; }

    // The document's audit date, the calls in the audit trail and the call rows left, as committed.
    std::string storedState(Command command) {
        const std::unique_ptr<TDatabase> reader = Db().OpenSecondConnection();
        const auto scalar = [&reader](const std::string& sql) {
            std::vector<Variant> row;
            reader->Connection().open(sql, {})->fetch(row);
            return row.at(0).AsString();
        };
        const std::string number = std::to_string(static_cast<int>(document(command)));
        std::string state = "YWRQ00 '" +
                            scalar("SELECT YWRQ00 FROM XSTGJFP1 WHERE GSDW00 = '01' AND DHAO00 = " + number) +
                            "', calls logged " + scalar("SELECT COUNT(*) FROM MOCUNA_LOG");
        if (GetParam() == TestDriver::SQLite)
            state += ", call rows " + scalar("SELECT COUNT(*) FROM FUNC_MOCUNA_CALL");
        return state;
    }

    std::string m_expectedBoxes;
};

TEST_P(AuditCallReportTest, ACommandReportedAsFailedChangedNothingAndOneThatChangedTheDatabaseSaysSo) {
    for (const Command command : {Command::Audit, Command::Withdrawal})
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(command == Command::Audit ? "audit, " : "withdrawal, ") + c.name);
            if (!freshWithRefused(c))
                continue;
            const std::string before = storedState(command);
            const bool dialogLeftOpen = run(command, c.step);
            const std::string boxes = withDoneText(m_expectedBoxes, command);
            EXPECT_EQ(boxesSinceEdit(), boxes);
            EXPECT_EQ(storedState(command) != before, c.stored) << before << " -> " << storedState(command);
            if (c.stored) {
                EXPECT_NE(storedState(command).find("calls logged 1"), std::string::npos);
            }
            if (command == Command::Audit) {
                EXPECT_EQ(dialogLeftOpen, boxes != doneText(command)) << "only a failure keeps it open";
            }
            EXPECT_TRUE(m_window->isVisible() && m_window->isEnabled());
        }
}

// Inside the host's own transaction the call runs under a savepoint: an answer that cannot be taken
// undoes the function's work alone, and the host's transaction goes on and commits its own work.
TEST_P(AuditCallReportTest, AnswerRefusedInTheHostsTransactionUndoesTheCallAlone) {
    refuse(Step::AnswerTooLong);
    const std::string before = storedState(Command::Withdrawal);
    TDatabase& host = Db().Database();
    host.StartTransaction();
    host.ExecSQL("UPDATE XTTGSSZ0 SET GSJC00 = '弃审前' WHERE GSDM00 = '01'");
    run(Command::Withdrawal, Step::AnswerTooLong);
    EXPECT_EQ(boxesSinceEdit(), "Parameter 'Result' truncated on output.");
    ASSERT_TRUE(host.InTransaction());
    host.Commit();
    EXPECT_EQ(storedState(Command::Withdrawal), before);
    EXPECT_EQ(lookup("SELECT GSJC00 FROM XTTGSSZ0 WHERE GSDM00 = '01'").AsString(), "弃审前");
}

MOCUNA_DATABASE_TEST_SUITE(AuditCallReportTest);

} // namespace
