// Calling a stored function: every input and input-output parameter is sent with the value it
// holds (null when none), the result and outputs come back by name and stay for the next run,
// texts come back in 255-byte buffers, and the database's own errors reach the caller. The test
// function ECHO is a PL/pgSQL function on PostgreSQL and a call table with a trigger on SQLite.
#include "platform/db/TStoredProc.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/TestDatabase.h"

#include <memory>

namespace {

// ECHO(A, B, D, FLAG in out) returns "B|A|D" with "<null>" for a missing value, or B alone when A
// is -1, raises "echo refused" when B is "fail", returns NULL when B is "null"; FLAG gains a "+".
const char* const kSqliteEcho = R"(
CREATE TABLE ECHO_CALL (A NUMERIC, B VARCHAR(600), D DATE, FLAG VARCHAR(20), RESULT VARCHAR(600));
CREATE TRIGGER ECHO_RUN AFTER INSERT ON ECHO_CALL BEGIN
  SELECT RAISE(ABORT, 'echo refused') WHERE NEW.B = 'fail';
  UPDATE ECHO_CALL SET
    RESULT = CASE WHEN NEW.B = 'null' THEN NULL WHEN NEW.A = -1 THEN NEW.B ELSE
      coalesce(NEW.B, '<null>') || '|' || coalesce(CAST(NEW.A AS TEXT), '<null>') || '|' ||
      coalesce(NEW.D, '<null>') END,
    FLAG = coalesce(NEW.FLAG, '') || '+'
  WHERE rowid = NEW.rowid;
END;
)";

const char* const kPostgresEcho = R"(
CREATE FUNCTION echo(a numeric, b text, d timestamp, INOUT flag text, OUT result text) AS $$
BEGIN
  IF b = 'fail' THEN RAISE EXCEPTION 'echo refused'; END IF;
  IF b = 'null' THEN result := NULL;
  ELSIF a = -1 THEN result := b;
  ELSE result := coalesce(b, '<null>') || '|' || coalesce(a::text, '<null>') || '|' || coalesce(d::text, '<null>');
  END IF;
  flag := coalesce(flag, '') || '+';
END $$ LANGUAGE plpgsql;
)";

class StoredProcTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Db().Exec(GetParam() == TestDriver::SQLite ? kSqliteEcho : kPostgresEcho);
        proc = std::make_unique<TStoredProc>();
        proc->SetDatabaseName("KVO");
        proc->SetStoredProcName("ECHO");
        proc->Params().CreateParam(ftString, "Result", ptResult);
        proc->Params().CreateParam(ftFloat, "A", ptInput);
        proc->Params().CreateParam(ftString, "B", ptInput);
        proc->Params().CreateParam(ftDateTime, "D", ptInput);
        proc->Params().CreateParam(ftString, "FLAG", ptInputOutput).SetAsString("1");
    }
    std::string run() {
        proc->ExecProc();
        return proc->ParamByName("Result").AsString();
    }
    std::unique_ptr<TStoredProc> proc;
};

TEST_P(StoredProcTest, SendsEveryInputAndTakesBackResultAndOutputs) {
    proc->ParamByName("A").SetAsInteger(2);
    proc->ParamByName("B").SetAsString("doc");
    TDateTime when = 0;
    TryEncodeDate(2024, 3, 1, when);
    proc->ParamByName("D").SetAsDateTime(when + 0.5);
    EXPECT_EQ(run(), "doc|2|2024-03-01 12:00:00");
    EXPECT_EQ(proc->ParamByName("FLAG").AsString(), "1+");
}

TEST_P(StoredProcTest, ValuesStayFromRunToRun) {
    proc->ParamByName("B").SetAsString("x");
    EXPECT_EQ(run(), "x|<null>|<null>");
    proc->ParamByName("a").SetAsFloat(1.5);
    EXPECT_EQ(run(), "x|1.5|<null>");
    EXPECT_EQ(proc->ParamByName("FLAG").AsString(), "1++");
}

TEST_P(StoredProcTest, NullResultLeavesNoValue) {
    proc->ParamByName("B").SetAsString("null");
    proc->ExecProc();
    EXPECT_TRUE(proc->ParamByName("Result").IsNull());
    EXPECT_EQ(proc->ParamByName("Result").AsString(), "");
    EXPECT_EQ(proc->ParamByName("Result").DataType(), ftString);
}

TEST_P(StoredProcTest, HostileTextsTravelAsData) {
    proc->ParamByName("A").SetAsInteger(-1);
    for (const std::string text :
         {"O'Brien", "'); DROP TABLE ECHO_CALL; --", "select 1; select 2", "a => b, $1"}) {
        proc->ParamByName("B").SetAsString(text);
        EXPECT_EQ(run(), text);
    }
}

// 127 characters of two GB2312 bytes each and one of one: 255 bytes, as much as a buffer holds.
std::string textOf255Bytes() {
    std::string text;
    for (int i = 0; i < 127; ++i)
        text += "审";
    return text + "x";
}

std::string messageOf(TStoredProc& proc) {
    try {
        proc.ExecProc();
    } catch (const EDatabaseError& error) {
        return error.Message;
    }
    return "no error";
}

TEST_P(StoredProcTest, TextsLongerThanTheOutputBufferAreRefused) {
    proc->ParamByName("A").SetAsInteger(-1);
    proc->ParamByName("B").SetAsString(textOf255Bytes());
    EXPECT_EQ(run(), textOf255Bytes());
    // The input fits its buffer; the answer, the input behind its own prefix, does not.
    proc->ParamByName("A").SetAsInteger(1);
    EXPECT_EQ(messageOf(*proc), "Parameter 'Result' truncated on output");
    EXPECT_EQ(proc->ParamByName("Result").AsString(), textOf255Bytes());
    EXPECT_EQ(proc->ParamByName("FLAG").AsString(), "1+");
}

// An input is checked before anything is sent, an input-output one too; the outputs it would have
// brought back are not taken.
TEST_P(StoredProcTest, TextInputsLongerThanTheBufferAreRefusedBeforeTheCall) {
    proc->ParamByName("A").SetAsInteger(-1);
    proc->ParamByName("B").SetAsString("before");
    ASSERT_EQ(run(), "before");
    proc->ParamByName("B").SetAsString(textOf255Bytes() + "x");
    EXPECT_EQ(messageOf(*proc), "Parameter 'B' truncated on input");
    proc->ParamByName("B").SetAsString("short");
    proc->ParamByName("FLAG").SetAsString(textOf255Bytes() + "x");
    EXPECT_EQ(messageOf(*proc), "Parameter 'FLAG' truncated on input");
    EXPECT_EQ(proc->ParamByName("Result").AsString(), "before");
}

TEST_P(StoredProcTest, DatabaseErrorsCarryTheirText) {
    proc->ParamByName("B").SetAsString("fail");
    try {
        proc->ExecProc();
        FAIL() << "no error";
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(error.Message, "echo refused");
    }
    EXPECT_EQ(proc->ParamByName("FLAG").AsString(), "1");
}

TEST_P(StoredProcTest, NamesThatAreNoIdentifiersAreRefused) {
    proc->SetStoredProcName("ECHO; DROP TABLE X");
    EXPECT_THROW(proc->ExecProc(), EDatabaseError);
}

MOCUNA_DATABASE_TEST_SUITE(StoredProcTest);

} // namespace
