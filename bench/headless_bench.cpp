// Headless speed: an hour of scripted play, as fast as the machine runs it. The counter
// x_real_time is simulated seconds per wall second.

#include "bench/played_hour.hpp"
#include "bench/scripted_game.hpp"
#include "platform/analytics/local_analytics.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "tests/support/temp_dir.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>

namespace {

double wallSeconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

// `onDisk`: the program's own setup, a save file that syncs every save and the local
// analytics file beside it; otherwise a store in memory and analytics that only record.
void BM_HeadlessHour(benchmark::State& state, bool onDisk) {
    try {
        const auto lines = bench::parse(bench::hourScript());
        for (auto _ : state) {
            state.PauseTiming();
            testing_support::TempDir dir;
            platform::RecordingAnalytics recording;
            platform::LocalAnalytics local((dir.path() / "analytics.jsonl").string(), wallSeconds);
            platform::Analytics& analytics = onDisk ? static_cast<platform::Analytics&>(local)
                                                    : static_cast<platform::Analytics&>(recording);
            auto game = std::make_unique<bench::ScriptedGame>(
                onDisk ? (dir.path() / "save.db").string() : ":memory:", analytics);
            state.ResumeTiming();

            const double start = wallSeconds();
            game->play(lines);
            while (game->session().scene().time().time < bench::kHour)
                game->frame();
            const double wall = wallSeconds() - start;

            state.PauseTiming();
            state.counters["x_real_time"] = game->session().scene().time().time / wall;
            state.counters["frames"] = static_cast<double>(game->session().scene().time().frame);
            game.reset();
            state.ResumeTiming();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK_CAPTURE(BM_HeadlessHour, memory, false)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessHour, file, true)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
