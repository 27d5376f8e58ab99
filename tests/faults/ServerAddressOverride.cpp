#include "tests/faults/ServerAddressOverride.h"

#include <cstdlib>

ServerAddressOverride::ServerAddressOverride(const std::string& conninfo) {
    if (const char* previous = std::getenv("MOCUNA_TEST_PG"))
        m_previous = previous;
    setenv("MOCUNA_TEST_PG", conninfo.c_str(), 1);
}

ServerAddressOverride::~ServerAddressOverride() {
    setenv("MOCUNA_TEST_PG", m_previous.c_str(), 1);
}
