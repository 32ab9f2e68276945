// What a save costs the game thread on a real SQLite file (WAL, full sync, written behind by
// the store's own thread): one save of each kind in a frame that saves it, the frame's hand-over
// included; and a step (a purchase), whose next frame waits until it is on the disk. Counters:
// the median and the 99th percentile of single calls, in microseconds. For the disk's share:
// one synced write of a page.

#include "platform/sqlite/sqlite_save_store.hpp"
#include "tests/support/temp_dir.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using SaveOne = std::function<void(platform::SaveStore&, int)>;

double percentile(std::vector<double>& samples, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                     samples.end());
    return samples[at];
}

void measureSaves(benchmark::State& state, platform::SqliteSaveStore& store, const SaveOne& save) {
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.beforeFrame();
        save(store, ++i);
        store.afterFrame();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
}

void BM_Save(benchmark::State& state, const SaveOne& save) {
    testing_support::TempDir dir;
    auto store = platform::SqliteSaveStore::open(dir.path() / "save.db", nullptr);
    measureSaves(state, *store, save);
}

// A purchase: the item's levels and the cash, a step, and the next frame's start.
void BM_SaveStep(benchmark::State& state) {
    testing_support::TempDir dir;
    auto store = platform::SqliteSaveStore::open(dir.path() / "save.db", nullptr);
    measureSaves(state, *store, [](platform::SaveStore& s, int i) {
        s.saveIntArray("inst0", {i, 1, 2});
        s.saveFloat("cash", static_cast<float>(i) * 0.5f);
        s.commitStep();
    });
}
BENCHMARK(BM_SaveStep)->UseRealTime()->Unit(benchmark::kMicrosecond);

// What the disk alone costs: a page appended to a file and synced, as a commit does at least.
void BM_SyncedWrite(benchmark::State& state) {
    testing_support::TempDir dir;
    const int fd = ::open((dir.path() / "pages").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const std::vector<char> page(4096, 'x');
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (::write(fd, page.data(), page.size()) != static_cast<ssize_t>(page.size()) ||
            ::fdatasync(fd) != 0) {
            state.SkipWithError("cannot write the file");
            break;
        }
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    ::close(fd);
    if (!micros.empty()) state.counters["median_us"] = percentile(micros, 0.5);
}
BENCHMARK(BM_SyncedWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The game's keys; each value differs from the last, so every save writes.
BENCHMARK_CAPTURE(BM_Save, bool,
                  SaveOne([](platform::SaveStore& s, int i) { s.saveBool("act0", i % 2 == 0); }))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Save, int,
                  SaveOne([](platform::SaveStore& s, int i) { s.saveInt("funs", i); }))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Save, float, SaveOne([](platform::SaveStore& s, int i) {
                      s.saveFloat("cash", static_cast<float>(i) * 0.5f);
                  }))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Save, int_array, SaveOne([](platform::SaveStore& s, int i) {
                      s.saveIntArray("itemLevel", {i, 1, 2, 0, 0, 3, 0, i % 7});
                  }))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
} // namespace
