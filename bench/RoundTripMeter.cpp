#include "bench/RoundTripMeter.h"

#include "bench/BenchDatabase.h"
#include "bench/BenchLink.h"

RoundTripMeter::RoundTripMeter(benchmark::State& state, const BenchDatabase& database)
    : m_state(state), m_counting(BenchLink::Counting() && database.Driver() == DbDialect::PostgreSQL),
      m_since(BenchLink::RoundTrips()) {}

void RoundTripMeter::Pause() {
    m_state.PauseTiming();
    m_counted += BenchLink::RoundTrips() - m_since;
}

// What ran while paused may still be on its way; the timed work's first send is its own.
void RoundTripMeter::Resume() {
    if (m_counting)
        BenchLink::StartCount();
    m_since = BenchLink::RoundTrips();
    m_state.ResumeTiming();
}

void RoundTripMeter::Report(double commandsPerIteration) {
    m_counted += BenchLink::RoundTrips() - m_since;
    if (m_counting)
        m_state.counters["round_trips"] = benchmark::Counter(
            static_cast<double>(m_counted) / commandsPerIteration, benchmark::Counter::kAvgIterations);
}
