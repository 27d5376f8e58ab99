#include "tests/faults/CommitAnswerDropper.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace {
// The statement text as it travels in a Query or Parse message, and the tag of the server's
// CommandComplete answer to it: both end with the same terminated string.
constexpr std::string_view kCommit{"COMMIT\0", 7};

// Looks for the COMMIT string in what arrived, together with the end of what came before it (a
// message may be split between two reads).
class CommitWatch {
public:
    bool seenIn(std::string_view data) {
        m_window.append(data);
        const bool seen = m_window.find(kCommit) != std::string::npos;
        m_window.erase(0, m_window.size() - std::min(m_window.size(), kCommit.size() - 1));
        return seen;
    }

private:
    std::string m_window;
};
} // namespace

CommitAnswerDropper::CommitAnswerDropper(int serverPort)
    : m_relay({.serverPort = serverPort, .newWatch = [this] { return newWatch(); }}) {}

LoopbackRelay::Watch CommitAnswerDropper::newWatch() {
    struct State {
        CommitWatch client;
        CommitWatch server;
        bool commitSent = false; // the armed COMMIT went to the server; its answer is awaited
    };
    auto state = std::make_shared<State>();
    return [this, state](LoopbackRelay::Direction direction, std::string_view data) {
        if (direction == LoopbackRelay::Direction::ToServer) {
            if (state->client.seenIn(data) && m_armed.exchange(false))
                state->commitSent = true;
            return true;
        }
        if (state->commitSent && state->server.seenIn(data)) {
            m_dropped = true; // the server committed; the client never hears of it
            return false;
        }
        return true;
    };
}
