// The window under Xvfb, as a desktop shows it: the CPU its process takes over a few seconds
// (from /proc) focused, behind another window's focus, unmapped (minimised) and with the
// welcome-back panel over the dimmed play screen, beside the reference SDL2 program drawing as
// many sprites and triangles in the same state; and the time from the program's start to its
// first picture. Within one run, so the ratios hold on a busy machine.

#include "tests/app/commanded_window.hpp"
#include "tests/support/temp_dir.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using testing_support::Child;
using testing_support::CommandedWindow;
using testing_support::Display;

constexpr double kMeasuredSeconds = 5;

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double steadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// User and system CPU seconds the process has taken so far.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which is in parentheses.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The reference program drawing `copies` sprites and `triangles` triangles.
class ReferenceWindow {
public:
    ReferenceWindow(const Display& display, long copies, long triangles)
        : program_({"/usr/bin/env", "DISPLAY=" + display.name(), RIFFHOUSE_REFERENCE_WINDOW,
                    std::to_string(copies), std::to_string(triangles)}) {
        std::istringstream ids(display.xdotool({"search", "--sync", "--name", "^Reference$"}));
        ids >> id_;
    }
    ~ReferenceWindow() {
        program_.terminate();
        program_.wait();
    }
    ReferenceWindow(const ReferenceWindow&) = delete;
    ReferenceWindow& operator=(const ReferenceWindow&) = delete;
    pid_t pid() const { return program_.pid(); }
    const std::string& id() const { return id_; }

private:
    Child program_;
    std::string id_;
};

enum class State { focused, unfocused, hidden, welcome };

// A day away with earnings: the game comes back with the welcome-back panel over the dimmed
// play screen.
void welcomeBack(CommandedWindow& game) {
    for (const char* command :
         {"press RecordButton", "press SongLevel0Create", "wait 13", "press ResultsContinue",
          "wait 12", "clock 86400", "restart", "wait 1"})
        game.ask(command);
}

// Puts a window in the state: another window (xclock) takes the focus, or it is unmapped.
void enter(const Display& display, const std::string& window, State state) {
    if (state == State::focused || state == State::welcome)
        display.xdotool({"windowfocus", "--sync", window});
    if (state == State::unfocused) {
        std::istringstream ids(display.xdotool({"search", "--sync", "--class", "XClock"}));
        std::string clock;
        ids >> clock;
        display.xdotool({"windowfocus", "--sync", clock});
    }
    if (state == State::hidden) display.xdotool({"windowunmap", "--sync", window});
}

double cpuPercentOver(pid_t pid, double seconds) {
    const double before = cpuSeconds(pid);
    const double from = steadyNow();
    pause(seconds);
    return 100 * (cpuSeconds(pid) - before) / (steadyNow() - from);
}

void BM_Window(benchmark::State& state, State showing) {
    try {
        const Display display;
        if (display.name().empty()) throw std::runtime_error("Xvfb did not start");
        // Another client's window that can take the focus.
        Child clock(
            {"/usr/bin/env", "DISPLAY=" + display.name(), "xclock", "-geometry", "100x100+1100+0"});
        // Shown before the game starts: the game's window is the first one mapped after.
        display.xdotool({"search", "--sync", "--onlyvisible", "--class", "XClock"});
        for (auto _ : state) {
            const testing_support::TempDir dir;
            double gameCpu = 0, referenceCpu = 0, drawingsPerSecond = 0;
            nlohmann::json drawn;
            {
                CommandedWindow game(display, dir.path());
                pause(3); // loaded and settled
                if (showing == State::welcome) welcomeBack(game);
                enter(display, game.id(), showing);
                pause(0.5);
                const long before = game.ask("drawings")["drawings"].get<long>();
                const double from = steadyNow();
                gameCpu = cpuPercentOver(game.pid(), kMeasuredSeconds);
                drawn = game.ask("drawings");
                drawingsPerSecond = static_cast<double>(drawn["drawings"].get<long>() - before) /
                                    (steadyNow() - from);
            }
            {
                // The reference draws the game's last picture's sprites and triangles.
                ReferenceWindow reference(display, drawn["copies"].get<long>(),
                                          drawn["triangles"].get<long>());
                pause(1);
                enter(display, reference.id(), showing);
                pause(0.5);
                referenceCpu = cpuPercentOver(reference.pid(), kMeasuredSeconds);
            }
            state.SetIterationTime(kMeasuredSeconds);
            state.counters["cpu_pct"] = gameCpu;
            state.counters["reference_cpu_pct"] = referenceCpu;
            state.counters["x_reference"] = referenceCpu > 0 ? gameCpu / referenceCpu : 0;
            state.counters["drawings_per_s"] = drawingsPerSecond;
            state.counters["copies"] = drawn["copies"].get<double>();
            state.counters["triangles"] = drawn["triangles"].get<double>();
            state.counters["batches"] = drawn["batches"].get<double>();
        }
        clock.terminate();
        clock.wait();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK_CAPTURE(BM_Window, focused, State::focused)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_Window, unfocused, State::unfocused)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_Window, hidden, State::hidden)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_Window, welcome_panel, State::welcome)->Iterations(1)->UseManualTime();

// From the program's start to its first picture in the window, the slowest of a few starts.
void BM_WindowStart(benchmark::State& state) {
    try {
        const Display display;
        if (display.name().empty()) throw std::runtime_error("Xvfb did not start");
        for (auto _ : state) {
            double slowest = 0, sum = 0;
            constexpr int kStarts = 5;
            for (int i = 0; i < kStarts; ++i) {
                const testing_support::TempDir dir;
                const double started = steadyNow();
                CommandedWindow game(display, dir.path(), true);
                const double shown = game.ask("drawings")["firstShownAt"].get<double>() - started;
                slowest = std::max(slowest, shown);
                sum += shown;
            }
            state.SetIterationTime(sum / kStarts);
            state.counters["first_picture_ms"] = 1000 * sum / kStarts;
            state.counters["slowest_first_picture_ms"] = 1000 * slowest;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_WindowStart)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
