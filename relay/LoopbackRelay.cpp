#include "relay/LoopbackRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPoll = std::chrono::milliseconds(50);

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Neither end waits for the other: each is read whenever data arrives and written when a piece is
// due, so a large message held in one direction never blocks the other. Small pieces go at once,
// and the kernel stamps the time each arrives.
void prepare(int socket) {
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(socket, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
}

// Reads what arrived on socket into buffer, with the time the kernel stamped on it (now without one).
ssize_t receive(int socket, std::array<char, 65536>& buffer, std::chrono::system_clock::time_point& arrival) {
    iovec data{buffer.data(), buffer.size()};
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(timespec))> control{};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    const ssize_t size = recvmsg(socket, &message, 0);
    arrival = std::chrono::system_clock::now();
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); size > 0 && header;
         header = CMSG_NXTHDR(&message, header))
        if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_TIMESTAMPNS) {
            timespec stamp{};
            std::memcpy(&stamp, CMSG_DATA(header), sizeof stamp);
            arrival = std::chrono::system_clock::time_point(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec)));
        }
    return size;
}

// One direction of a relayed connection: the pieces read and not yet passed on, each with the time
// it is due at the other end.
struct Way {
    struct Piece {
        Clock::time_point due;
        std::string data;
        size_t sent = 0;
    };
    int from;
    int to;
    LoopbackRelay::Direction direction;
    std::deque<Piece> pieces;
    bool ended = false; // its sender closed; ends the connection once the pieces are through

    bool due(Clock::time_point now) const { return !pieces.empty() && pieces.front().due <= now; }
};

} // namespace

LoopbackRelay::LoopbackRelay(Settings settings)
    : m_settings(std::move(settings)), m_deadline(Clock::now() + m_settings.lifetime) {
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 64) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (m_listener >= 0)
            close(m_listener);
        throw std::runtime_error("cannot listen on the loopback interface");
    }
    m_port = ntohs(address.sin_port);
    BeginRoundTrip();
    m_acceptor = std::thread([this] { acceptLoop(); });
}

LoopbackRelay::~LoopbackRelay() {
    m_stop = true;
    // The accept loop adds no relay once it has seen the stop, so the list is final after it ends.
    m_acceptor.join();
    for (std::thread& relay : m_relays)
        relay.join();
    close(m_listener);
}

bool LoopbackRelay::stopping() const {
    return m_stop || Clock::now() > m_deadline;
}

void LoopbackRelay::BeginRoundTrip() {
    noteAnswer(std::chrono::system_clock::now());
}

void LoopbackRelay::countSend(Time arrival) {
    std::lock_guard lock(m_countMutex);
    const bool afterAnAnswer = std::any_of(m_answers.begin(), m_answers.end(), [this, arrival](Time answer) {
        return answer > m_roundTripStart && answer < arrival;
    });
    if (!afterAnAnswer)
        return;
    ++m_roundTrips;
    m_roundTripStart = arrival;
    std::erase_if(m_answers, [arrival](Time answer) { return answer <= arrival; });
}

void LoopbackRelay::noteAnswer(Time delivery) {
    std::lock_guard lock(m_countMutex);
    m_answers.push_back(delivery);
}

void LoopbackRelay::acceptLoop() {
    while (!stopping()) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(kPoll.count())) <= 0)
            continue;
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = loopback(m_settings.serverPort);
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

void LoopbackRelay::relay(int client, int server) {
    prepare(client);
    prepare(server);
    const Watch watch = m_settings.newWatch ? m_settings.newWatch() : Watch();
    const auto delay = m_settings.roundTrip / 2;
    std::array<Way, 2> ways{Way{client, server, Direction::ToServer, {}},
                            Way{server, client, Direction::ToClient, {}}};
    std::array<char, 65536> buffer{};
    bool open = true;
    while (open && !stopping()) {
        Clock::time_point now = Clock::now();
        // Wakes for data on either end, for room at an end a due piece waits for, or when the next
        // held piece falls due.
        auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(kPoll);
        std::array<pollfd, 2> ends{pollfd{client, 0, 0}, pollfd{server, 0, 0}};
        for (size_t i = 0; i < ways.size(); ++i) {
            const Way& way = ways[i];
            ends[i].events |= way.ended ? 0 : POLLIN;
            if (way.due(now))
                ends[1 - i].events |= POLLOUT;
            else if (!way.pieces.empty())
                wait = std::min(
                    wait, std::chrono::duration_cast<std::chrono::nanoseconds>(way.pieces.front().due - now));
        }
        const timespec timeout{static_cast<time_t>(wait.count() / 1000000000),
                               static_cast<long>(wait.count() % 1000000000)};
        if (ppoll(ends.data(), ends.size(), &timeout, nullptr) < 0 && errno != EINTR)
            break;
        now = Clock::now();
        for (size_t i = 0; open && i < ways.size(); ++i) {
            Way& way = ways[i];
            if (way.ended || !(ends[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            Time arrival;
            const ssize_t size = receive(way.from, buffer, arrival);
            if (size < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            if (size <= 0) {
                way.ended = true;
                continue;
            }
            const std::string_view data(buffer.data(), static_cast<size_t>(size));
            if (watch && !watch(way.direction, data)) {
                open = false;
                break;
            }
            if (way.direction == Direction::ToServer)
                countSend(arrival);
            way.pieces.push_back({now + delay, std::string(data), 0});
        }
        for (Way& way : ways) {
            while (open && way.due(now)) {
                Way::Piece& piece = way.pieces.front();
                // Taken before the send: the client may act on what it gets before the send returns.
                const Time sending = std::chrono::system_clock::now();
                const ssize_t sent = send(way.to, piece.data.data() + piece.sent,
                                          piece.data.size() - piece.sent, MSG_NOSIGNAL);
                if (sent < 0) {
                    open = errno == EAGAIN || errno == EINTR;
                    break;
                }
                if (way.direction == Direction::ToClient)
                    noteAnswer(sending);
                piece.sent += static_cast<size_t>(sent);
                if (piece.sent < piece.data.size())
                    break;
                way.pieces.pop_front();
            }
            open = open && !(way.ended && way.pieces.empty());
        }
    }
    close(client);
    close(server);
}
