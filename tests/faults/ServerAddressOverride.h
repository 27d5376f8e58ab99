#pragma once
// Points the test databases made while it lives at another PostgreSQL server address (the
// MOCUNA_TEST_PG connection string), and points them back at the one before when it goes.
#include <string>

class ServerAddressOverride {
public:
    explicit ServerAddressOverride(const std::string& conninfo);
    ~ServerAddressOverride();
    ServerAddressOverride(const ServerAddressOverride&) = delete;
    ServerAddressOverride& operator=(const ServerAddressOverride&) = delete;

private:
    std::string m_previous;
};
