// Memory over a long session: 40 played hours of the scripted play on a real save file with
// the local analytics file beside it, as the program runs. The session runs in a child process
// (this program started again) so that what earlier benchmarks took does not count. Counters:
// the peak resident memory after 1, 10 and 40 hours, and what the last 39 hours added to it.

#include "bench/long_session_bench.hpp"

#include "bench/played_hour.hpp"
#include "bench/scripted_game.hpp"
#include "platform/analytics/local_analytics.hpp"
#include "tests/support/temp_dir.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {
namespace {

long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

double wallSeconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

// Hour -> peak kB, from the child's lines.
std::map<int, long> runChild(const std::filesystem::path& folder) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execl("/proc/self/exe", "riffhouse_bench", kLongSessionFlag, folder.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::map<int, long> peaks;
    std::istringstream lines(text);
    std::string word;
    int hour = 0;
    long kilobytes = 0;
    while (lines >> word >> hour >> word >> kilobytes)
        peaks[hour] = kilobytes;
    return peaks;
}

void BM_LongSession(benchmark::State& state) {
    for (auto _ : state) {
        const testing_support::TempDir dir;
        const std::map<int, long> peaks = runChild(dir.path());
        if (peaks.size() != 3) {
            state.SkipWithError("the long session did not finish");
            return;
        }
        for (const auto& [hour, kilobytes] : peaks)
            state.counters["peak_MB_" + std::to_string(hour) + "h"] =
                static_cast<double>(kilobytes) / 1024;
        state.counters["growth_MB_1h_to_40h"] =
            static_cast<double>(peaks.at(40) - peaks.at(1)) / 1024;
    }
}
BENCHMARK(BM_LongSession)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

int runLongSession(const char* folder) {
    try {
        const std::filesystem::path dir(folder);
        platform::LocalAnalytics analytics((dir / "analytics.jsonl").string(), wallSeconds);
        ScriptedGame game((dir / "save.db").string(), analytics);
        const auto first = parse(hourScript());
        const auto next = parse(nextHourScript());
        for (int hour = 1; hour <= 40; ++hour) {
            game.play(hour == 1 ? first : next);
            while (game.session().scene().time().time < hour * kHour)
                game.frame();
            if (hour == 1 || hour == 10 || hour == 40) {
                std::printf("hour %d peak_kB %ld\n", hour, peakKilobytes());
                std::fflush(stdout);
            }
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "long session: %s\n", e.what());
        return 1;
    }
}

} // namespace bench
