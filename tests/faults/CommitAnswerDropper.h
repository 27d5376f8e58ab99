#pragma once
// A loopback TCP relay between the library's PostgreSQL connections and the server, which can lose
// the answer to a COMMIT: once armed, the next COMMIT a client sends reaches the server, the server
// commits and answers, and the relay then closes that connection without passing the answer on, as
// a network that breaks at that moment would. Everything else passes through unchanged. It listens
// on 127.0.0.1 only; its threads poll with short timeouts and end when it goes, or after a bounded
// lifetime at the latest.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class CommitAnswerDropper {
public:
    // Relays to the server at 127.0.0.1:serverPort; raises std::runtime_error when it cannot listen.
    explicit CommitAnswerDropper(int serverPort);
    ~CommitAnswerDropper();
    CommitAnswerDropper(const CommitAnswerDropper&) = delete;
    CommitAnswerDropper& operator=(const CommitAnswerDropper&) = delete;

    // The port clients connect to instead of the server's.
    int Port() const { return m_port; }
    // Loses the answer to the next COMMIT any relayed connection sends.
    void DropNextCommitAnswer() { m_armed = true; }
    // Whether an answer to a COMMIT was lost since the relay was armed.
    bool Dropped() const { return m_dropped; }

private:
    void acceptLoop();
    void relay(int client, int server);
    bool stopping() const;

    int m_serverPort;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_armed{false};
    std::atomic<bool> m_dropped{false};
    std::chrono::steady_clock::time_point m_deadline;
    std::thread m_acceptor;
    std::mutex m_relaysMutex;
    std::vector<std::thread> m_relays;
};
