// The window under Xvfb, unmapped as a desktop does when it is minimised, and covered by
// another window: it stops drawing, and its game plays on at 60 frames a second of the wall's
// time.

#include "tests/app/commanded_window.hpp"
#include "tests/support/temp_dir.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace {

using testing_support::Child;
using testing_support::CommandedWindow;
using testing_support::Display;
using testing_support::TempDir;
using Clock = Child::Clock;

double secondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Until the window reports `wanted` (or stops reporting `unwanted`), five seconds at most.
nlohmann::json awaitShowing(CommandedWindow& window, const std::string& wanted, bool until = true) {
    nlohmann::json figures;
    for (int i = 0; i < 100; ++i) {
        figures = window.ask("drawings");
        if ((figures["showing"] == wanted) == until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return figures;
}

TEST(WindowRest, AnUnmappedOrCoveredWindowStopsDrawingAndItsGameKeepsTheWallsTime) {
    TempDir dir;
    Display display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    CommandedWindow window(display, dir.path());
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
    const nlohmann::json shown = window.ask("drawings");
    EXPECT_GT(shown["drawings"].get<long>(), rested["drawings"].get<long>())
        << "shown again, the window draws again";

    // Another window over the whole screen covers it: it rests as when hidden.
    long drawnCovered = 0;
    {
        Child cover(
            {"/usr/bin/env", "DISPLAY=" + display.name(), "xclock", "-geometry", "1280x1024+0+0"});
        display.xdotool({"search", "--sync", "--class", "XClock"});
        nlohmann::json covered;
        for (int i = 0; i < 100 && covered["showing"] != "hidden"; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            covered = window.ask("drawings");
        }
        ASSERT_EQ(covered["showing"], "hidden") << "covered, yet it counts as seen";
        std::this_thread::sleep_for(std::chrono::seconds(1));
        drawnCovered = covered["drawings"].get<long>();
        EXPECT_EQ(window.ask("drawings")["drawings"], drawnCovered) << "drawn while covered";
        cover.terminate();
        cover.wait();
    }
    nlohmann::json uncovered;
    for (int i = 0;
         i < 100 && uncovered["showing"] != "focused" && uncovered["showing"] != "unfocused"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        uncovered = window.ask("drawings");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GT(window.ask("drawings")["drawings"].get<long>(), drawnCovered)
        << "uncovered, the window draws again";

    // Every second of the wall played 60 game frames, hidden or not; a lost second would
    // miss 60 of them. The answers' own delays stay within the margin.
    const long after = window.ask("dump")["frame"].get<long>();
    const double seconds = secondsBetween(from, Clock::now());
    EXPECT_NEAR(static_cast<double>(after - before), 60 * seconds, 20)
        << "over " << seconds << " s";
    // The window's own `drawings` lines count: an error names its line.
    const int line = window.sent() + 1;
    EXPECT_EQ(window.say("bogus").rfind("error: " + std::to_string(line) + ":", 0), 0u);
}

// A rewarded ad's watch time stands still while the window is minimised: its reward is for an
// ad the player saw.
TEST(WindowRest, AShownAdWaitsWhileTheWindowIsUnmapped) {
    TempDir dir;
    Display display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    CommandedWindow window(display, dir.path());
    ASSERT_FALSE(window.id().empty());
    const std::string earned =
        "expect @TestAdCountdown.text == \"Reward earned ✓ — tap ✕ to close\"";

    // Once a rewarded ad is loaded.
    EXPECT_EQ(window.say("wait 2"), "ok");
    EXPECT_EQ(window.say("press X2CashButton"), "ok");
    EXPECT_EQ(window.say("frames 2"), "ok");
    ASSERT_EQ(window.ask("dump")["ads"]["showing"], "rewarded");

    display.xdotool({"windowunmap", window.id()});
    ASSERT_EQ(awaitShowing(window, "hidden")["showing"], "hidden");
    std::this_thread::sleep_for(std::chrono::seconds(6));
    EXPECT_EQ(window.ask("dump")["ads"]["showing"], "rewarded");
    EXPECT_NE(window.say(earned), "ok") << "earned while nobody saw it";

    display.xdotool({"windowmap", window.id()});
    EXPECT_NE(awaitShowing(window, "hidden", false)["showing"], "hidden");
    EXPECT_NE(window.say(earned), "ok");
    // Seen for its watch time, it pays.
    EXPECT_EQ(window.say("wait 5.5"), "ok");
    EXPECT_EQ(window.say(earned), "ok");
}

} // namespace
