#pragma once
// The link between the benchmarks and the PostgreSQL server: straight, or, when MOCUNA_BENCH_RTT_MS
// sets a round-trip time in milliseconds (fractions allowed), through a relay on the loopback
// interface that holds what passes each way for half of it and counts the round trips (see
// relay/LoopbackRelay.h for what counts as one).
#include <cstdint>
#include <string>

namespace BenchLink {
// The connection string to reach the server of conninfo by: conninfo itself, or the relay's.
std::string Through(const std::string& conninfo);
// Whether a relay runs and counts.
bool Counting();
// The round trips made through the relay so far.
int64_t RoundTrips();
// Makes a count start afresh: waits a round trip, so that what the clients sent before has passed
// the relay, and counts the next send as a round trip of its own (see
// LoopbackRelay::BeginRoundTrip).
void StartCount();
} // namespace BenchLink
