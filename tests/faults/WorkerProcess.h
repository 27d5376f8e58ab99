#pragma once
// The fault worker (another program working on the test database) run as a process of its own,
// its printed lines read back by the test.
#include "tests/support/TestDatabase.h"

#include <sys/types.h>

#include <string>
#include <vector>

class WorkerProcess {
public:
    // Starts the worker on the test database with a command and its arguments.
    WorkerProcess(const TestDatabase& database, const std::vector<std::string>& command);
    // Kills a worker that is still running.
    ~WorkerProcess();
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    // The next line the worker prints (waiting for it); empty once it has ended.
    std::string readLine();
    // Waits for the worker to end and returns the lines it printed since the last read, and
    // "exit STATUS" when it failed.
    std::vector<std::string> finish();
    // Ends the worker at once (SIGKILL), as a crash or an operator would; finish() then returns
    // what it printed before.
    void kill();

private:
    pid_t m_pid = -1;
    int m_output = -1;
};
