/*
 * Reads and rewrites the port of a libpq connection string with regular expressions, and sets
 * MOCUNA_TEST_PG for an override's lifetime after saving its earlier value.
 */
#include "tests/faults/ServerAddressOverride.h"

#include <cstdlib>
#include <regex>
#include <stdexcept>

// Uses the first match; "host=h port=5432 dbname=d" gives 5432.
int ServerPort(const std::string& conninfo) {
    std::smatch port;
    if (!std::regex_search(conninfo, port, std::regex("port=(\\d+)")))
        throw std::runtime_error("no port in " + conninfo);
    return std::stoi(port[1]);
}

// Replaces every match, so a string without a port comes back unchanged.
std::string OnPort(const std::string& conninfo, int port) {
    return std::regex_replace(conninfo, std::regex("port=\\d+"), "port=" + std::to_string(port));
}

ServerAddressOverride::ServerAddressOverride(const std::string& conninfo) {
    if (const char* previous = std::getenv("MOCUNA_TEST_PG"))
        m_previous = previous;
    setenv("MOCUNA_TEST_PG", conninfo.c_str(), 1);
}

ServerAddressOverride::~ServerAddressOverride() {
    setenv("MOCUNA_TEST_PG", m_previous.c_str(), 1);
}
