// One save of each kind on a real SQLite file, as durable as the game's (WAL, full sync).
// Counters: the median and the 99th percentile of single saves, in microseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/temp_dir.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

namespace {

using SaveOne = std::function<void(platform::SaveStore&, int)>;

double percentile(std::vector<double>& samples, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                     samples.end());
    return samples[at];
}

void BM_Save(benchmark::State& state, const SaveOne& save) {
    bench::TempDir dir;
    auto store = platform::SqliteSaveStore::open(dir.path() / "save.db", nullptr);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        save(*store, ++i);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
}

// The game's keys; each value differs from the last, so every save writes.
BENCHMARK_CAPTURE(BM_Save, bool,
                  SaveOne([](platform::SaveStore& s, int i) { s.saveBool("act0", i % 2 == 0); }))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Save, int, SaveOne([](platform::SaveStore& s, int i) { s.saveInt("funs", i); }))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Save, float,
                  SaveOne([](platform::SaveStore& s, int i) {
                      s.saveFloat("cash", static_cast<float>(i) * 0.5f);
                  }))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Save, int_array,
                  SaveOne([](platform::SaveStore& s, int i) {
                      s.saveIntArray("itemLevel", {i, 1, 2, 0, 0, 3, 0, i % 7});
                  }))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
