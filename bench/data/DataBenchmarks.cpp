// Key-value store latency. SetInt is write-through (one committed transaction per call),
// so its median is the number that matters for game code calling it mid-frame.
// Run with TVR_BENCH_DIR=<dir> to measure on a particular disk (default: the temp folder).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/data/MemoryKeyValueStore.h"
#include "engine/data/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;

class ScratchDir {
public:
    ScratchDir() {
        const char* root = std::getenv("TVR_BENCH_DIR");
        fs::path base = root != nullptr ? fs::path(root) : fs::temp_directory_path();
        std::string pattern = (base / "tvr-bench-data-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!_path.empty()) fs::remove_all(_path, ec);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// Per-call latencies, reported as percentiles in microseconds next to the mean.
class LatencyRecorder {
public:
    void Reserve(size_t count) { _samplesNs.reserve(count); }
    void Add(std::chrono::steady_clock::duration elapsed) {
        _samplesNs.push_back(std::chrono::duration<double, std::nano>(elapsed).count());
    }
    void Report(benchmark::State& state) {
        if (_samplesNs.empty()) return;
        std::sort(_samplesNs.begin(), _samplesNs.end());
        auto at = [&](double fraction) {
            return _samplesNs[static_cast<size_t>(fraction * static_cast<double>(_samplesNs.size() - 1))] /
                   1000.0;
        };
        state.counters["p50_us"] = at(0.50);
        state.counters["p90_us"] = at(0.90);
        state.counters["p99_us"] = at(0.99);
        state.counters["p999_us"] = at(0.999);
        state.counters["max_us"] = _samplesNs.back() / 1000.0;
    }

private:
    std::vector<double> _samplesNs;
};

// Keys drawn from a small working set, as game code rewrites the same preferences.
std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("pref.key." + std::to_string(i));
    return keys;
}

void BM_SqliteSetInt(benchmark::State& state) {
    ScratchDir dir;
    engine::SqliteKeyValueStore store(dir.Path());
    if (!store.IsPersistent()) {
        state.SkipWithError("store did not open a file");
        return;
    }
    const auto keys = Keys(static_cast<int>(state.range(0)));
    LatencyRecorder latency;
    latency.Reserve(1 << 20);
    int i = 0;
    int failed = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool ok = store.SetInt(keys[static_cast<size_t>(i) % keys.size()], i);
        latency.Add(std::chrono::steady_clock::now() - start);
        failed += ok ? 0 : 1;
        ++i;
    }
    // every write landed: each key reads back the last value written to it
    for (size_t k = 0; k < keys.size() && k < static_cast<size_t>(i); ++k) {
        const int last =
            i - 1 - static_cast<int>((static_cast<size_t>(i - 1) + keys.size() - k) % keys.size());
        if (store.GetInt(keys[k], -1) != last) failed++;
    }
    if (failed > 0) state.SkipWithError("a write failed or did not read back");
    // how far the WAL grew: in an unbroken burst it cannot start over (that needs every frame
    // copied, between two writes), so it grows with the burst and starts over after it
    std::error_code ec;
    const auto walBytes = fs::file_size(store.FilePath().string() + "-wal", ec);
    if (!ec) state.counters["wal_kib"] = double(walBytes) / 1024.0;
    latency.Report(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetInt)->Arg(1)->Arg(100)->Arg(10000);
// 50,000 committed writes: the tail (p99.9 and max) shows whether a write ever stalls a frame
BENCHMARK(BM_SqliteSetInt)->Name("BM_SqliteSetInt50k")->Arg(100)->Iterations(50000);

void BM_SqliteGetInt(benchmark::State& state) {
    ScratchDir dir;
    engine::SqliteKeyValueStore store(dir.Path());
    const auto keys = Keys(static_cast<int>(state.range(0)));
    for (size_t k = 0; k < keys.size(); ++k) store.SetInt(keys[k], static_cast<int>(k));
    LatencyRecorder latency;
    latency.Reserve(1 << 22);
    size_t i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int value = store.GetInt(keys[i % keys.size()], -1);
        latency.Add(std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(value);
        ++i;
    }
    latency.Report(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteGetInt)->Arg(100)->Arg(10000);

void BM_SqliteSetString(benchmark::State& state) {
    ScratchDir dir;
    engine::SqliteKeyValueStore store(dir.Path());
    std::string value(static_cast<size_t>(state.range(0)), 'v');
    const auto keys = Keys(100);
    LatencyRecorder latency;
    latency.Reserve(1 << 20);
    int i = 0;
    for (auto _ : state) {
        // SQLite skips writing a row whose bytes did not change; every call must change one.
        value[0] = static_cast<char>('a' + i % 26);
        auto start = std::chrono::steady_clock::now();
        bool ok = store.SetString(keys[static_cast<size_t>(i) % keys.size()], value);
        latency.Add(std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(ok);
        ++i;
    }
    latency.Report(state);
}
BENCHMARK(BM_SqliteSetString)->Arg(16)->Arg(4096);

// The floor: the same calls with no file behind them.
void BM_MemorySetInt(benchmark::State& state) {
    engine::MemoryKeyValueStore store;
    const auto keys = Keys(100);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.SetInt(keys[static_cast<size_t>(i) % keys.size()], i));
        ++i;
    }
}
BENCHMARK(BM_MemorySetInt);

}  // namespace

BENCHMARK_MAIN();
