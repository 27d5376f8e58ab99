#include "platform/db/sqlite/BusyWait.h"

#include <algorithm>
#include <random>
#include <thread>
#include <utility>

namespace sqlite {

namespace {

// Short enough that a waiter tries again several times within one short transaction of another
// writer (a commit's fsync alone takes about a millisecond), long enough that waiting costs next to
// no processor time; random, so that the waiters of different processes do not try in step.
constexpr std::chrono::microseconds kShortestSleep{100};
constexpr std::chrono::microseconds kLongestSleep{1000};

std::chrono::microseconds randomSleep() {
    thread_local std::minstd_rand generator{std::random_device{}()};
    std::uniform_int_distribution<std::chrono::microseconds::rep> length(kShortestSleep.count(),
                                                                         kLongestSleep.count());
    return std::chrono::microseconds(length(generator));
}

} // namespace

void BusyWait::install(sqlite3* db) {
    sqlite3_busy_handler(db, &BusyWait::retry, this);
}

void BusyWait::giveWay() {
    if (std::exchange(m_waited, false))
        std::this_thread::sleep_for(randomSleep());
}

int BusyWait::retry(void* self, int attempts) {
    auto& wait = *static_cast<BusyWait*>(self);
    wait.m_waited = true;
    const auto now = std::chrono::steady_clock::now();
    if (attempts == 0)
        wait.m_since = now;
    const auto left = wait.m_since + wait.m_total - now;
    if (left <= decltype(left)::zero())
        return 0;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(randomSleep(), left));
    return 1;
}

} // namespace sqlite
