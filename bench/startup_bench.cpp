// Start-up to the first frame, headless: reading the tuning and the settings, opening the save
// file, building the scene and running its first frame (which starts the world and its
// systems). `process` starts the real program for one frame and waits for it to exit.

#include "app/game_session.hpp"
#include "app/settings_loader.hpp"
#include "bench/scripted_game.hpp"
#include "core/tuning_loader.hpp"
#include "platform/analytics/local_analytics.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "tests/support/temp_dir.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// POSIX leaves it to the program to declare this; posix_spawn below passes it on as the child's
// environment.
extern char** environ;

namespace {

// Seconds on a monotonic clock with an arbitrary start: only differences between two readings mean
// anything.
double wallSeconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

// A save of a game that has been played for a while.
void playedSave(const std::filesystem::path& path) {
    platform::RecordingAnalytics analytics;
    // Declared after the analytics it refers to, so it is destroyed first. Its store goes with it
    // on return, before a benchmark opens the same file.
    bench::ScriptedGame game(path.string(), analytics);
    game.play("frames 2\nset cash 5000\nset fans 300\nwait 12\n");
}

// SQLite in WAL mode keeps "-wal" and "-shm" files beside the database, and a new save must not
// meet those of an old one. Removing a file that does not exist is no error, so the first round
// passes too.
void removeSave(const std::filesystem::path& path) {
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path.string() + suffix);
}

// What one start-up builds, in the order of dependence. Members are destroyed in reverse, so the
// session goes before the analytics, store, settings and tuning it was built from.
struct Started {
    core::Tuning tuning;
    game::AdsSettings settings;
    std::unique_ptr<platform::SqliteSaveStore> store;
    std::unique_ptr<platform::LocalAnalytics> analytics;
    std::unique_ptr<app::GameSession> session;
};

void BM_Startup(benchmark::State& state, bool existingSave) {
    try {
        testing_support::TempDir dir;
        const auto save = dir.path() / "save.db";
        if (existingSave) playedSave(save);
        // A new save is deleted before every round; an existing one is reopened as the round
        // before left it.
        for (auto _ : state) {
            state.PauseTiming();
            if (!existingSave) removeSave(save);
            auto s = std::make_unique<Started>();
            state.ResumeTiming();

            s->tuning = core::loadTuning(bench::tuningPath());
            s->settings = app::loadSettings(app::defaultSettingsPath(bench::tuningPath()));
            s->store = platform::SqliteSaveStore::open(save, nullptr);
            s->analytics = std::make_unique<platform::LocalAnalytics>(
                (dir.path() / "analytics.jsonl").string(), wallSeconds);
            s->session = std::make_unique<app::GameSession>(
                s->tuning, app::SessionServices{*s->store, *s->analytics, s->settings}, 1);
            s->session->frame(bench::kFrameSeconds);

            // Tearing down is no part of a start-up, so it happens with the timer stopped, and
            // before the next round removes or reopens the save.
            state.PauseTiming();
            s->session.reset();
            s.reset();
            state.ResumeTiming();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK_CAPTURE(BM_Startup, new_save, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, existing_save, true)->UseRealTime()->Unit(benchmark::kMillisecond);

// The whole program: start, one headless frame, its state printed, exit.
void BM_StartupProcess(benchmark::State& state) {
    testing_support::TempDir dir;
    const std::string save = (dir.path() / "save.db").string();
    playedSave(save);
    std::vector<std::string> args{RIFFHOUSE_BINARY, "--headless", "--frames", "1", "--save", save};
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, which must not grow or change from here on.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 of the child goes to /dev/null, so the state it prints does not mix with the
    // benchmark's report.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        // The order matters: `pid` is waited for only after a successful spawn, and `status` is
        // read only after a successful wait. A child ended by a signal fails WIFEXITED.
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not run its frame");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}
// The name puts this under the "BM_Startup/" prefix, so the target table holds it to the same
// bound as the in-process start-ups.
BENCHMARK(BM_StartupProcess)
    ->Name("BM_Startup/process")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
