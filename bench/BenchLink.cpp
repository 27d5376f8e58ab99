#include "bench/BenchLink.h"

#include "relay/LoopbackRelay.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>
#include <thread>

namespace {

// Long enough for a whole run of every scenario at every size; the relay then stops by itself.
constexpr auto kLifetime = std::chrono::hours(12);

std::chrono::microseconds roundTripSetting() {
    const char* setting = std::getenv("MOCUNA_BENCH_RTT_MS");
    double milliseconds = 0;
    if (setting)
        std::from_chars(setting, setting + std::strlen(setting), milliseconds);
    return std::chrono::microseconds(static_cast<int64_t>(milliseconds * 1000));
}

// The server's port in a connection string, libpq's default without one.
int portOf(const std::string& conninfo) {
    std::smatch port;
    return std::regex_search(conninfo, port, std::regex("port=(\\d+)")) ? std::stoi(port[1]) : 5432;
}

// The one relay of the process, made at the first connection string that asks for it: all the
// benchmarks run on one server.
std::unique_ptr<LoopbackRelay>& relay() {
    static std::unique_ptr<LoopbackRelay> made;
    return made;
}

} // namespace

namespace BenchLink {

std::string Through(const std::string& conninfo) {
    const std::chrono::microseconds roundTrip = roundTripSetting();
    if (roundTrip.count() <= 0)
        return conninfo;
    if (!relay())
        relay() = std::make_unique<LoopbackRelay>(LoopbackRelay::Settings{
            .serverPort = portOf(conninfo), .roundTrip = roundTrip, .lifetime = kLifetime, .newWatch = {}});
    // Of keywords given twice, libpq takes the last.
    return conninfo + " host=127.0.0.1 port=" + std::to_string(relay()->Port());
}

bool Counting() {
    return relay() != nullptr;
}

int64_t RoundTrips() {
    return relay() ? relay()->RoundTrips() : 0;
}

void StartCount() {
    if (!relay())
        return;
    std::this_thread::sleep_for(roundTripSetting());
    relay()->BeginRoundTrip();
}

} // namespace BenchLink
