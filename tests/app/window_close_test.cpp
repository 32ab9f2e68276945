// The window's close button pressed as a desktop presses it (a WM_DELETE_WINDOW message) at
// many moments: the game ends within a second every time, with its last saves written and its
// save free for the next start.

#include "tests/app/child_process.hpp"
#include "tests/app/x_desktop.hpp"
#include "tests/app/x_display.hpp"
#include "tests/support/temp_dir.hpp"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::Child;
using testing_support::ChildLimits;
using testing_support::Display;
using testing_support::Finished;
using testing_support::MappedWindows;
using testing_support::runChild;
using testing_support::TempDir;
using Clock = Child::Clock;

// The game is gone from the screen within a second of the close (an ignored close leaves it
// there for good). The program ends soon after with its last saves written: unloaded in a few
// hundred milliseconds, but a close on the loading screen waits for the game being built behind
// it, and a sanitizer's build tears down several times slower, so on a busy machine that may take
// seconds.
constexpr double kGoneWithin = 1.0;
constexpr auto kEndsWithin = std::chrono::seconds(5);

void pause(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

// The game in a window on `display`, on a save of its own; with `commands`, they play it
// through its standard input (--script -) before the close.
class WindowGame {
public:
    // `desktop` watches the display from before the start: the game's window is the first
    // one mapped.
    WindowGame(const Display& display, MappedWindows& desktop, const TempDir& dir, bool commands)
        : game_(arguments(display, dir, commands), input(commands)), id_(desktop.first(30)) {}
    const std::string& id() const { return id_; }

    // Sends one command and waits for its answer, the first line of which it returns.
    std::string play(const std::string& command) {
        game_.send(command + "\n");
        const auto first = game_.readLine(Clock::now() + std::chrono::seconds(30));
        if (!first || first->rfind("{", 0) != 0) return first.value_or("");
        game_.readLine(Clock::now() + std::chrono::seconds(30)); // its "ok"
        return *first;
    }

    // Whether it ended before `until`, with its exit status.
    std::optional<int> endedBy(Clock::time_point until) {
        if (!game_.read(until)) return std::nullopt;
        return game_.wait();
    }
    const std::string& err() const { return game_.err(); }

private:
    static std::vector<std::string> arguments(const Display& display, const TempDir& dir,
                                              bool commands) {
        std::vector<std::string> args = testing_support::gameOnDisplay(display.name(), dir.path());
        if (commands) args.insert(args.end(), {"--window", "--script", "-", "--skip-tutorial"});
        return args;
    }
    static ChildLimits input(bool commands) {
        ChildLimits limits;
        limits.input = commands;
        return limits;
    }

    Child game_;
    std::string id_;
};

// The save as the next start finds it: that start's dump once it has loaded, or its error.
Finished nextStart(const TempDir& dir) {
    const auto script = dir / "next.script";
    std::ofstream(script) << "wait 0.1\ndump\n";
    return runChild({RIFFHOUSE_BINARY, "--headless", "--save", (dir / "save.db").string(),
                     "--script", script.string()});
}

// Closes the window and checks the game ended in time, its save free and written.
void closeAndCheck(const Display& display, MappedWindows& desktop, WindowGame& game,
                   const TempDir& dir, double cashAtLeast) {
    desktop.watchFromNow();
    ASSERT_TRUE(testing_support::requestWindowClose(display.name(), game.id())) << "no such window";
    const auto closed = Clock::now();
    EXPECT_TRUE(desktop.gone(game.id(), kGoneWithin)) << "the window still shows after the close";
    const auto status = game.endedBy(closed + kEndsWithin);
    ASSERT_TRUE(status) << "still playing after the close";
    EXPECT_EQ(*status, 0) << game.err();
    const Finished next = nextStart(dir);
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_GE(nlohmann::json::parse(next.out)["cash"].get<double>(), cashAtLeast)
        << "the cash earned before the close was not saved";
}

struct Moment {
    const char* name;
    std::vector<std::string> commands; // after the game has loaded and earns
    enum class Window { asItIs, resized, minimised } window = Window::asItIs;
    // Income is saved from its tenth second on: the close must keep the last second's.
    bool earningsSaved = false;
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

const Moment kMoments[] = {
    {"PlayScreen", {}},
    {"PlayScreenEarning", {"wait 10"}, Moment::Window::asItIs, true},
    {"Recording", {"press RecordButton", "press SongLevel0Create", "wait 0.5", "tap", "tap"}},
    {"Results",
     {"press RecordButton", "press SongLevel0Create", "wait 10.5",
      "expect @ResultsContinue.active == true"}},
    {"BandPage", {"press ShopBandButton", "wait 0.3"}},
    {"DecorationsPage", {"press ShopDecorButton", "wait 0.3"}},
    {"SongList", {"press RecordButton", "wait 0.3"}},
    {"AdPlaying",
     {"wait 1", "press CashAdsOpen", "wait 0.3", "press CashAdsWatch", "wait 0.5",
      "expect ads.showing != none"}},
    {"AfterAResize", {}, Moment::Window::resized},
    {"Minimised", {}, Moment::Window::minimised},
};

class WindowClose : public testing::TestWithParam<Moment> {};

TEST_P(WindowClose, EndsTheGameWithinASecondWithItsSavesWritten) {
    const Moment& moment = GetParam();
    TempDir dir;
    Display display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    MappedWindows desktop(display.name());
    WindowGame game(display, desktop, dir, true);
    ASSERT_FALSE(game.id().empty());
    ASSERT_EQ(game.play("wait 1"), "ok");
    ASSERT_EQ(game.play("set fans 2000"), "ok");
    for (const std::string& command : moment.commands)
        ASSERT_EQ(game.play(command), "ok") << command;
    const double cash = nlohmann::json::parse(game.play("dump"))["cash"].get<double>();
    if (moment.window == Moment::Window::resized) {
        display.xdotool({"windowsize", game.id(), "400", "700"});
    } else if (moment.window == Moment::Window::minimised) {
        display.xdotool({"windowunmap", game.id()});
        pause(std::chrono::milliseconds(300));
    }
    closeAndCheck(display, desktop, game, dir, moment.earningsSaved ? cash : 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, WindowClose, testing::ValuesIn(kMoments),
                         [](const auto& test) { return std::string(test.param.name); });

// The first start, with its tutorial: closes from the first picture (the loading screen and the
// opening fade) on, at moments spread over its first seconds.
TEST(WindowClose, EndsTheGameAtAnyMomentOfItsFirstSeconds) {
    Display display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    std::mt19937 random(25);
    std::uniform_int_distribution<int> delay(0, 2500);
    for (int i = 0; i < 8; ++i) {
        TempDir dir;
        MappedWindows desktop(display.name());
        WindowGame game(display, desktop, dir, false);
        ASSERT_FALSE(game.id().empty());
        const int ms = i == 0 ? 0 : delay(random);
        pause(std::chrono::milliseconds(ms));
        SCOPED_TRACE("closed " + std::to_string(ms) + " ms after the window showed");
        closeAndCheck(display, desktop, game, dir, 0);
    }
}

// A desktop manages the first window the game maps; the game must never replace it (SDL makes
// a window anew for an accelerated renderer), or the desktop's close goes nowhere.
TEST(WindowClose, TheWindowADesktopSawFirstIsTheOneThatCloses) {
    Display display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    MappedWindows desktop(display.name());
    ASSERT_TRUE(desktop.watching());
    TempDir dir;
    WindowGame game(display, desktop, dir, true);
    ASSERT_EQ(game.play("wait 0.5"), "ok");
    // The window that shows the game now, as a search by its name finds it.
    std::istringstream ids(display.xdotool({"search", "--name", "^Riffhouse$"}));
    std::string showing;
    ids >> showing;
    EXPECT_EQ(desktop.mapped(), std::vector<std::string>{showing})
        << "the game mapped another window before this one";
    closeAndCheck(display, desktop, game, dir, 0);
}

} // namespace
