#pragma once
// A loopback TCP relay between the library's PostgreSQL connections and the server, which can lose
// the answer to a COMMIT: once armed, the next COMMIT a client sends reaches the server, the server
// commits and answers, and the relay then closes that connection without passing the answer on, as
// a network that breaks at that moment would. Everything else passes through unchanged.
#include "relay/LoopbackRelay.h"

#include <atomic>

class CommitAnswerDropper {
public:
    // Relays to the server at 127.0.0.1:serverPort; raises std::runtime_error when it cannot listen.
    explicit CommitAnswerDropper(int serverPort);

    // The port clients connect to instead of the server's.
    int Port() const { return m_relay.Port(); }
    // Loses the answer to the next COMMIT any relayed connection sends.
    void DropNextCommitAnswer() { m_armed = true; }
    // Whether an answer to a COMMIT was lost since the relay was armed.
    bool Dropped() const { return m_dropped; }

private:
    // What one connection's watch does with a piece of data: false drops the answer.
    LoopbackRelay::Watch newWatch();

    std::atomic<bool> m_armed{false};
    std::atomic<bool> m_dropped{false};
    // Last: its threads use the flags above until it is gone.
    LoopbackRelay m_relay;
};
