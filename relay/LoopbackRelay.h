#pragma once
// A TCP relay on the loopback interface in front of a local server, for the benchmarks and the
// tests. It can hold what passes each way for half a set round-trip time, as a link with that delay
// would; it counts the round trips its clients make; and a watch of each connection may look at
// every piece of data and end the connection instead of passing a piece on. It listens on 127.0.0.1
// only; its threads poll with short timeouts and end when it goes, or after its lifetime at the
// latest.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

class LoopbackRelay {
public:
    enum class Direction { ToServer, ToClient };
    // Looks at a piece of data of its connection as it arrives; false ends the connection there,
    // without passing the piece on.
    using Watch = std::function<bool(Direction direction, std::string_view data)>;

    struct Settings {
        int serverPort = 0; // on 127.0.0.1
        std::chrono::microseconds roundTrip{0};
        std::chrono::seconds lifetime{120};
        // Makes the watch of each new connection; unset, everything passes.
        std::function<Watch()> newWatch;
    };

    // Raises std::runtime_error when it cannot listen.
    explicit LoopbackRelay(Settings settings);
    ~LoopbackRelay();
    LoopbackRelay(const LoopbackRelay&) = delete;
    LoopbackRelay& operator=(const LoopbackRelay&) = delete;

    // The port clients connect to instead of the server's.
    int Port() const { return m_port; }
    // The round trips its clients have made: a round trip begins with a send of a client when an
    // answer reached a client, on any of its connections, since the last round trip began; what
    // clients send before the next answer arrives travels in the same round trip, since nobody
    // waited for it. Sends are placed in time by the kernel's stamp of their arrival, so the order
    // in which the relay's threads come to them does not count. With a delay longer than the
    // clients' work between two sends, this is the delay the clients met, in round trips.
    int64_t RoundTrips() const { return m_roundTrips; }
    // Counts the next send as a round trip of its own even while answers to earlier ones are still
    // on their way: for counts taken over one part of what the clients do.
    void BeginRoundTrip();

private:
    // The kernel stamps an arrival on the system clock.
    using Time = std::chrono::system_clock::time_point;

    void acceptLoop();
    void relay(int client, int server);
    bool stopping() const;
    // A send of a client that arrived at that time.
    void countSend(Time arrival);
    // An answer that reached a client at that time.
    void noteAnswer(Time delivery);

    Settings m_settings;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::chrono::steady_clock::time_point m_deadline;
    std::atomic<int64_t> m_roundTrips{0};
    std::mutex m_countMutex;
    Time m_roundTripStart;       // the arrival of the send that began the latest round trip
    std::vector<Time> m_answers; // answers delivered since then
    std::thread m_acceptor;
    std::mutex m_relaysMutex;
    std::vector<std::thread> m_relays;
};
