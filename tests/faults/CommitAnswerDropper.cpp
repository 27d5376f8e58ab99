#include "tests/faults/CommitAnswerDropper.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {
// A test's connections never outlive this; the relay gives up after it even if nobody stops it.
constexpr auto kLifetime = std::chrono::minutes(2);
constexpr int kPollMillis = 50;
// The statement text as it travels in a Query or Parse message, and the tag of the server's
// CommandComplete answer to it: both end with the same terminated string.
constexpr std::string_view kCommit{"COMMIT\0", 7};

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Looks for the COMMIT string in what arrived, together with the end of what came before it (a
// message may be split between two reads).
class CommitWatch {
public:
    bool seenIn(const char* data, size_t size) {
        m_window.append(data, size);
        const bool seen = m_window.find(kCommit) != std::string::npos;
        m_window.erase(0, m_window.size() - std::min(m_window.size(), kCommit.size() - 1));
        return seen;
    }

private:
    std::string m_window;
};
} // namespace

CommitAnswerDropper::CommitAnswerDropper(int serverPort)
    : m_serverPort(serverPort), m_deadline(std::chrono::steady_clock::now() + kLifetime) {
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 16) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (m_listener >= 0)
            close(m_listener);
        throw std::runtime_error("cannot listen on the loopback interface");
    }
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

CommitAnswerDropper::~CommitAnswerDropper() {
    m_stop = true;
    // The accept loop adds no relay once it has seen the stop, so the list is final after it ends.
    m_acceptor.join();
    for (std::thread& relay : m_relays)
        relay.join();
    close(m_listener);
}

bool CommitAnswerDropper::stopping() const {
    return m_stop || std::chrono::steady_clock::now() > m_deadline;
}

void CommitAnswerDropper::acceptLoop() {
    while (!stopping()) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (poll(&waiting, 1, kPollMillis) <= 0)
            continue;
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = loopback(m_serverPort);
        if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            close(client);
            if (server >= 0)
                close(server);
            continue;
        }
        std::lock_guard lock(m_relaysMutex);
        m_relays.emplace_back([this, client, server] { relay(client, server); });
    }
}

void CommitAnswerDropper::relay(int client, int server) {
    CommitWatch clientWatch;
    CommitWatch serverWatch;
    bool commitSent = false; // the armed COMMIT went to the server; its answer is awaited
    std::array<char, 16384> buffer{};
    while (!stopping()) {
        std::array<pollfd, 2> ends{pollfd{client, POLLIN, 0}, pollfd{server, POLLIN, 0}};
        if (poll(ends.data(), ends.size(), kPollMillis) <= 0)
            continue;
        if (ends[0].revents) {
            const ssize_t size = recv(client, buffer.data(), buffer.size(), 0);
            if (size <= 0 || send(server, buffer.data(), size, MSG_NOSIGNAL) != size)
                break;
            if (clientWatch.seenIn(buffer.data(), size) && m_armed.exchange(false))
                commitSent = true;
        }
        if (ends[1].revents) {
            const ssize_t size = recv(server, buffer.data(), buffer.size(), 0);
            if (size <= 0)
                break;
            if (commitSent && serverWatch.seenIn(buffer.data(), size)) {
                m_dropped = true; // the server committed; the client never hears of it
                break;
            }
            if (send(client, buffer.data(), size, MSG_NOSIGNAL) != size)
                break;
        }
    }
    close(client);
    close(server);
}
