#pragma once

// Growth of a cost with its work, measured in one run: every size is timed in turn, round
// after round, so a change in the machine's load falls on all sizes alike and the ratios
// between them hold even when absolute figures drift.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

// Seconds of a steady clock; the work functions time their own measured part with it.
inline double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// `work(size)` builds its own world, times the part that counts and returns
// {seconds, units of work done}; units are checked against `expectedUnits(size)` so a
// faster figure cannot come from skipped work. Reports, per size, nanoseconds per unit
// ("ns@<size>") and the ratio of that to the first size's ("growth@<size>": 1 is linear).
// The iteration time is the sum over sizes.
template <class Work, class Expected>
void MeasureGrowth(benchmark::State& state, const std::vector<int>& sizes, Work work,
                   Expected expectedUnits) {
    std::vector<double> seconds(sizes.size(), 0.0);
    std::vector<double> units(sizes.size(), 0.0);
    for (auto _ : state) {
        double round = 0;
        for (size_t i = 0; i < sizes.size(); ++i) {
            auto [elapsed, done] = work(sizes[i]);
            if (done != expectedUnits(sizes[i])) {
                state.SkipWithError(("size " + std::to_string(sizes[i]) + ": did " + std::to_string(done) +
                                     " units of work, expected " + std::to_string(expectedUnits(sizes[i])))
                                        .c_str());
                return;
            }
            seconds[i] += elapsed;
            units[i] += static_cast<double>(done);
            round += elapsed;
        }
        state.SetIterationTime(round);
    }
    const double first = seconds[0] * 1e9 / units[0];
    for (size_t i = 0; i < sizes.size(); ++i) {
        const double perUnit = seconds[i] * 1e9 / units[i];
        state.counters["ns@" + std::to_string(sizes[i])] = perUnit;
        if (i > 0) state.counters["growth@" + std::to_string(sizes[i])] = perUnit / first;
    }
}

}  // namespace bench
