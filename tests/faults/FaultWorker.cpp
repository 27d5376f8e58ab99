// Another program on the same machine working on the test database while a test holds it: the
// tests start it as a process of its own. Each line it prints says what one step did.
//   fault_worker DRIVER DATABASE save-audit-withdraw
//       changes the price of line A001 of 1002 in a transaction, then audits 1002 and withdraws it.
//   fault_worker DRIVER DATABASE audit NUMBER
//       audits document NUMBER and prints the answer.
//   fault_worker DRIVER DATABASE toggle NUMBER AUDITOR STOPFILE
//       audits and withdraws document NUMBER in turn until STOPFILE exists; prints "answered
//       RESULT" or "failed ERROR" per call.
//   fault_worker DRIVER DATABASE journal-mode wal|delete
//       switches a SQLite database to that journal mode and prints the mode it is in then.
//   fault_worker DRIVER DATABASE hold-read MILLISECONDS TIMES
//       TIMES over, reads the document list in a transaction kept open that long (trying again
//       while writers keep it from reading); prints "held".
//   fault_worker DRIVER DATABASE saves MILLISECONDS TIMES STOPFILE
//       up to TIMES over and until STOPFILE exists, raises the price of line A001 of 1002 by one
//       in a transaction kept open that long; prints "failed ERROR" per save that failed, and
//       "saved COUNT" at the end.
#include "platform/db/DbBackend.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TransactionScope.h"
#include "tests/faults/MocunaCall.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

void saveAuditWithdraw(TDatabase& database) {
    TransactionScope save(database.Connection());
    database.ExecSQL(
        "UPDATE XSTGJFP2 SET DJIA00 = 21 WHERE GSDW00 = '01' AND DHAO00 = 1002 AND SPDM00 = 'A001'");
    save.commit();
    std::cout << "saved" << std::endl;
    std::cout << CallMocuna(database, MocunaRequest::Audit, "1002") << std::endl;
    std::cout << CallMocuna(database, MocunaRequest::Withdraw, "1002") << std::endl;
}

void toggle(TDatabase& database, const std::string& number, const std::string& auditor,
            const std::string& stopFile) {
    MocunaRequest next = MocunaRequest::Audit;
    while (!std::filesystem::exists(stopFile)) {
        try {
            const std::string result = CallMocuna(database, next, number, auditor);
            std::cout << "answered " << result << std::endl;
            next = next == MocunaRequest::Audit ? MocunaRequest::Withdraw : MocunaRequest::Audit;
        } catch (const std::exception& error) {
            std::cout << "failed " << error.what() << std::endl;
        }
    }
}

std::string switchJournalMode(TDatabase& database, const std::string& mode) {
    if (mode != "wal" && mode != "delete")
        throw std::invalid_argument("unknown journal mode " + mode);
    std::vector<Variant> row;
    database.Connection().open("PRAGMA journal_mode = " + mode, {})->fetch(row);
    return row.at(0).AsString();
}

// Opens a read transaction; false when writers kept it from reading within the busy wait.
bool startReading(TDatabase& database) {
    database.StartTransaction();
    try {
        std::vector<Variant> row;
        database.Connection().open("SELECT COUNT(*) FROM XSTGJFP1", {})->fetch(row);
        return true;
    } catch (const std::exception&) {
        database.Rollback();
        return false;
    }
}

void holdRead(TDatabase& database, int milliseconds, int times) {
    for (int i = 0; i < times; ++i) {
        // The auditors are at work before each read begins.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        while (!startReading(database)) {
        }
        std::cout << "held" << std::endl;
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        database.Commit();
    }
}

// A save that holds the write lock a while, as one of many lines does.
void saveAndHold(TDatabase& database, int milliseconds) {
    TransactionScope save(database.Connection());
    database.ExecSQL("UPDATE XSTGJFP2 SET DJIA00 = DJIA00 + 1 "
                     "WHERE GSDW00 = '01' AND DHAO00 = 1002 AND SPDM00 = 'A001'");
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    save.commit();
}

void saves(TDatabase& database, int milliseconds, int times, const std::string& stopFile) {
    int saved = 0;
    for (int i = 0; i < times && !std::filesystem::exists(stopFile); ++i) {
        try {
            saveAndHold(database, milliseconds);
            ++saved;
        } catch (const std::exception& error) {
            std::cout << "failed " << error.what() << std::endl;
        }
    }
    std::cout << "saved " << saved << std::endl;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 3) {
        std::cerr << "usage: fault_worker DRIVER DATABASE COMMAND [ARGUMENTS]\n";
        return 2;
    }
    try {
        TDatabase database;
        database.SetDriverName(args[0]);
        database.SetConnectionString(args[1]);
        database.Open();
        const std::string& command = args[2];
        if (command == "save-audit-withdraw")
            saveAuditWithdraw(database);
        else if (command == "audit" && args.size() == 4)
            std::cout << CallMocuna(database, MocunaRequest::Audit, args[3]) << std::endl;
        else if (command == "toggle" && args.size() == 6)
            toggle(database, args[3], args[4], args[5]);
        else if (command == "journal-mode" && args.size() == 4)
            std::cout << switchJournalMode(database, args[3]) << std::endl;
        else if (command == "hold-read" && args.size() == 5)
            holdRead(database, std::stoi(args[3]), std::stoi(args[4]));
        else if (command == "saves" && args.size() == 6)
            saves(database, std::stoi(args[3]), std::stoi(args[4]), args[5]);
        else
            throw std::invalid_argument("unknown command " + command);
    } catch (const std::exception& error) {
        std::cout << error.what() << std::endl;
        return 1;
    }
    return 0;
}
