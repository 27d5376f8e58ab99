/*
 * Runs the fault worker as a child process through fork and execv, with the child's standard
 * output turned into a pipe that the parent reads. The constructor starts the child and keeps its
 * pid and the pipe's read end. readLine and finish both read from that one descriptor. finish
 * reaps the child and sets the pid to -1, so the destructor neither kills nor waits for it a
 * second time. A worker that was never finished is killed and reaped by the destructor.
 */
#include "tests/faults/WorkerProcess.h"

#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

WorkerProcess::WorkerProcess(const TestDatabase& database, const std::vector<std::string>& command) {
    // The worker program's path serves both as the path execv runs and as argv[0].
    std::vector<std::string> args{MOCUNA_FAULT_WORKER, database.DriverName(), database.ConnectionString()};
    args.insert(args.end(), command.begin(), command.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Close-on-exec, so that a worker started later does not keep this one's output open.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    m_pid = ::fork();
    if (m_pid < 0)
        throw std::runtime_error("cannot start the fault worker");
    // Both pipe ends are close-on-exec, but the copy dup2 makes as stdout is not, so only that one
    // crosses execv. Exit code 127 marks a failed execv, which finish reports as "exit 127".
    if (m_pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent's write end is closed first, so read reaches end of file once every process
    // holding the child's stdout has exited.
    m_output = fds[0];
}

WorkerProcess::~WorkerProcess() {
    if (m_pid > 0) {
        kill();
        ::waitpid(m_pid, nullptr, 0);
    }
    ::close(m_output);
}

std::string WorkerProcess::readLine() {
    std::string line;
    char c = 0;
    // One byte per read, so nothing past the newline is consumed. End of file and a read error
    // both end the line in the same way.
    while (::read(m_output, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

std::vector<std::string> WorkerProcess::finish() {
    std::vector<std::string> lines;
    // An empty line the worker prints also stops the loop, and any lines after it are left unread.
    for (std::string line = readLine(); !line.empty(); line = readLine())
        lines.push_back(line);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    // A child ended by a signal, SIGKILL from kill() among them, reports "killed by signal N". A
    // clean exit with status 0 adds nothing.
    if (!WIFEXITED(status))
        lines.push_back("killed by signal " + std::to_string(WTERMSIG(status)));
    else if (WEXITSTATUS(status) != 0)
        lines.push_back("exit " + std::to_string(WEXITSTATUS(status)));
    return lines;
}

void WorkerProcess::kill() {
    ::kill(m_pid, SIGKILL);
}
