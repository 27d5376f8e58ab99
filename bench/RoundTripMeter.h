#pragma once
// The round trips a PostgreSQL scenario makes through the bench link while its timer runs, reported
// beside its time as "round_trips" per command. It pauses and resumes the timer with the count.
#include <benchmark/benchmark.h>

#include <cstdint>

class BenchDatabase;

class RoundTripMeter {
public:
    // Counts from now, when the link counts and the database is PostgreSQL's.
    RoundTripMeter(benchmark::State& state, const BenchDatabase& database);

    // PauseTiming and ResumeTiming of the state, with the count.
    void Pause();
    void Resume();
    // Stops and reports the round trips of a command, for that many commands an iteration.
    void Report(double commandsPerIteration);

private:
    benchmark::State& m_state;
    bool m_counting;
    int64_t m_since;
    int64_t m_counted = 0;
};
