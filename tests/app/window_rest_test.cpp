// The window under Xvfb, unmapped as a desktop does when it is minimised: it stops drawing,
// and its game plays on at 60 frames a second of the wall's time.

#include "tests/app/child_process.hpp"
#include "tests/app/x_display.hpp"
#include "tests/support/temp_dir.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

namespace {

using testing_support::Child;
using testing_support::ChildLimits;
using testing_support::Display;
using testing_support::TempDir;
using Clock = Child::Clock;

ChildLimits inputPipe() {
    ChildLimits limits;
    limits.input = true;
    return limits;
}

// The game in a window, played through commands on its standard input.
class CommandedWindow {
public:
    CommandedWindow(const Display& display, const TempDir& dir)
        : game_({"/usr/bin/env", "DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy",
                 "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0", RIFFHOUSE_BINARY, "--window",
                 "--script", "-", "--skip-tutorial", "--save", (dir / "window.db").string(),
                 "--preferences", (dir / "preferences.json").string()},
                inputPipe()) {
        std::istringstream ids(display.xdotool({"search", "--sync", "--name", "^Riffhouse$"}));
        ids >> id_;
    }
    ~CommandedWindow() {
        game_.closeInput();
        game_.wait();
    }
    CommandedWindow(const CommandedWindow&) = delete;
    CommandedWindow& operator=(const CommandedWindow&) = delete;

    const std::string& id() const { return id_; }
    // The answer's first line (a dump's state, or the window's figures).
    nlohmann::json ask(const std::string& command) {
        game_.send(command + "\n");
        const auto line = game_.readLine(Clock::now() + std::chrono::seconds(20));
        if (!line) return nlohmann::json::object();
        if (command == "dump") game_.readLine(Clock::now() + std::chrono::seconds(20)); // ok
        return nlohmann::json::parse(*line, nullptr, false);
    }

private:
    Child game_;
    std::string id_;
};

double secondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

TEST(WindowRest, AnUnmappedWindowStopsDrawingAndItsGameKeepsTheWallsTime) {
    TempDir dir;
    Display display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    CommandedWindow window(display, dir);
    ASSERT_FALSE(window.id().empty());

    // The game is loaded once a dump answers.
    const long before = window.ask("dump")["frame"].get<long>();
    const Clock::time_point from = Clock::now();
    EXPECT_GT(window.ask("drawings")["drawings"].get<long>(), 0);

    display.xdotool({"windowunmap", window.id()});
    nlohmann::json hidden;
    for (int i = 0; i < 100 && hidden["showing"] != "hidden"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        hidden = window.ask("drawings");
    }
    ASSERT_EQ(hidden["showing"], "hidden");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const nlohmann::json rested = window.ask("drawings");
    EXPECT_EQ(rested["drawings"], hidden["drawings"]) << "drawn while nobody could see it";

    display.xdotool({"windowmap", window.id()});
    nlohmann::json back;
    for (int i = 0; i < 100 && back["showing"] == "hidden"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        back = window.ask("drawings");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GT(window.ask("drawings")["drawings"].get<long>(), rested["drawings"].get<long>())
        << "shown again, the window draws again";

    // Every second of the wall played 60 game frames, hidden or not; a lost second would
    // miss 60 of them. The answers' own delays stay within the margin.
    const long after = window.ask("dump")["frame"].get<long>();
    const double seconds = secondsBetween(from, Clock::now());
    EXPECT_NEAR(static_cast<double>(after - before), 60 * seconds, 20)
        << "over " << seconds << " s";
}

} // namespace
