/*
 * Runs a private PostgreSQL server in a fresh temporary folder through the project's script, which
 * prints its connection string. Stop and Start drive pg_ctl on that folder's data, and the
 * destructor has the script stop and clean it up.
 */
#include "tests/faults/ThrowawayServer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace {
const std::string kScript = std::string(MOCUNA_SOURCE_DIR) + "/scripts/pg-server.sh";
const std::string kPgCtl = "/usr/lib/postgresql/15/bin/pg_ctl";

void run(const std::string& command) {
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("failed: " + command);
}
} // namespace

ThrowawayServer::ThrowawayServer() {
    std::string folder = (std::filesystem::temp_directory_path() / "mocuna-pg-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_folder = folder;
    // The first line the script prints is taken as the connection string.
    FILE* output = popen(("bash " + kScript + " start " + m_folder).c_str(), "r");
    char line[512] = {};
    const bool read = output && fgets(line, sizeof line, output);
    if (output)
        pclose(output);
    m_conninfo = read ? std::string(line) : std::string();
    // Strips the newline that fgets keeps; an empty result means the server never came up.
    while (!m_conninfo.empty() && m_conninfo.back() == '\n')
        m_conninfo.pop_back();
    if (m_conninfo.empty())
        throw std::runtime_error("the throwaway PostgreSQL server did not start");
}

ThrowawayServer::~ThrowawayServer() {
    // Ignores the script's exit code and output, so the destructor never throws.
    std::system(("bash " + kScript + " stop " + m_folder + " >/dev/null 2>&1").c_str());
}

void ThrowawayServer::Stop() {
    control("-m fast -w stop");
}

void ThrowawayServer::Start() {
    // A restart of a stopped server starts it with the options it last ran with.
    control("-l " + m_folder + "/server.log -w restart");
}

void ThrowawayServer::control(const std::string& arguments) {
    // As root, pg_ctl runs as postgres, since pg_ctl refuses to run as root.
    const std::string owner = geteuid() == 0 ? "runuser -u postgres -- " : "";
    run(owner + kPgCtl + " -D " + m_folder + "/data " + arguments + " >/dev/null 2>&1");
}
