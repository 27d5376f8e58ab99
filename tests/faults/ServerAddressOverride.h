#pragma once
// Points the test databases made while it lives at another PostgreSQL server address (the
// MOCUNA_TEST_PG connection string), and points them back at the one before when it goes; and the
// port of a connection string, for a relay on the loopback interface to stand in front of it.
#include <string>

// The port a libpq connection string names; raises std::runtime_error when it names none.
int ServerPort(const std::string& conninfo);
// The connection string with its port replaced.
std::string OnPort(const std::string& conninfo, int port);

class ServerAddressOverride {
public:
    explicit ServerAddressOverride(const std::string& conninfo);
    ~ServerAddressOverride();
    ServerAddressOverride(const ServerAddressOverride&) = delete;
    ServerAddressOverride& operator=(const ServerAddressOverride&) = delete;

private:
    std::string m_previous;
};
