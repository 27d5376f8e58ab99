#pragma once
// A PostgreSQL server of one test's own (scripts/pg-server.sh in a temporary folder), which the test
// may stop and start again; it is stopped and removed when it goes.
#include <string>

class ThrowawayServer {
public:
    // Starts the server; raises std::runtime_error when it does not come up.
    ThrowawayServer();
    ~ThrowawayServer();
    ThrowawayServer(const ThrowawayServer&) = delete;
    ThrowawayServer& operator=(const ThrowawayServer&) = delete;

    // The libpq connection string of the server.
    const std::string& ConnInfo() const { return m_conninfo; }
    // Stops the server at once, ending its connections (fast shutdown); waits until it is down.
    void Stop();
    // Starts it again with the same settings and data; waits until it takes connections.
    void Start();

private:
    // Runs pg_ctl on the server's data as the owner of the data.
    void control(const std::string& arguments);

    std::string m_folder;
    std::string m_conninfo;
};
