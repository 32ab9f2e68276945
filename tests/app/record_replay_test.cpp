// A session played in a real window with real input events (xdotool on Xvfb) and written down
// with --record replays headless into the very state the window ended in.

#include "tests/app/child_process.hpp"
#include "tests/app/game_window.hpp"
#include "tests/app/x_desktop.hpp"
#include "tests/app/x_display.hpp"
#include "tests/support/temp_dir.hpp"

#include <chrono>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using testing_support::Child;
using testing_support::Display;
using testing_support::Finished;
using testing_support::readFile;
using testing_support::runChild;
using testing_support::shownCentres;
using testing_support::TempDir;

using testing_support::GameWindow;
using testing_support::Point;

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Where a press on each control lands, in canvas pixels: `show` from a headless run.
std::map<std::string, Point> centres(const TempDir& dir) {
    // The second control is shown only after RecordButton has been pressed. This run has a save of
    // its own, where.db, apart from the replay's.
    const auto script = dir / "where.script";
    std::ofstream(script) << "wait 1\nshow RecordButton\npress RecordButton\n"
                             "show SongLevel0Create\n";
    const Finished run = runChild({RIFFHOUSE_BINARY, "--headless", "--skip-tutorial", "--save",
                                   (dir / "where.db").string(), "--script", script.string()});
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed run is only
    // noted here and the caller asserts that both controls were found.
    EXPECT_EQ(run.status, 0) << run.err;
    return shownCentres(run.out);
}

TEST(RecordReplay, ASessionPlayedWithRealInputReplaysHeadlessIntoTheSameState) {
    TempDir dir;
    const auto where = centres(dir);
    ASSERT_TRUE(where.contains("RecordButton") && where.contains("SongLevel0Create"));
    const Point stage{270, 384}; // clear of every control

    Display display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    const auto script = dir / "session.script";
    testing_support::MappedWindows desktop(display.name());
    Child game(testing_support::recordedGameOnDisplay(display.name(), dir.path(), script));
    const GameWindow window(display, desktop.first(30));
    ASSERT_TRUE(window.found());

    // Clicks on the loading screen reach no game; each is tried until the recording has it.
    auto clickUntilRecorded = [&](const std::string& name) {
        // With a pause of 100 ms after each click, this gives the game at least 15 seconds to
        // load. It stops at the first click that shows up in the script, which works because the
        // recording can be read while the game is still running.
        for (int i = 0; i < 150; ++i) {
            window.click(where.at(name));
            pause(100);
            if (readFile(script).find("tap " + name) != std::string::npos) return true;
        }
        return false;
    };
    ASSERT_TRUE(clickUntilRecorded("RecordButton"));
    ASSERT_TRUE(clickUntilRecorded("SongLevel0Create"));
    // These short clicks are expected in the recording as `tap 270 384`, while the 300 ms press
    // further down is expected as a `hold` and a `release`.
    for (int i = 0; i < 4; ++i) {
        window.click(stage);
        pause(70);
    }
    window.key("space");
    pause(150);
    window.press(stage, 300);
    pause(400);
    // Being terminated must count as a normal end: the status has to be 0, and the recording and
    // the final dump are examined only after the process has finished.
    game.terminate();
    ASSERT_TRUE(game.read(Child::Clock::now() + std::chrono::seconds(30)));
    ASSERT_EQ(game.wait(), 0) << game.err();

    const std::string recorded = readFile(script);
    for (const char* line : {"dt ", "clock at ", "ad player", "tap 270 384", "key space",
                             "hold 270 384", "release 270 384", "dump"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << " in\n" << recorded;
    // Parsing the whole output as one document also checks that the window printed a single dump
    // and nothing else; a second line would make the parse throw.
    const auto ended = nlohmann::json::parse(game.out());
    // Had the clicks started no song, two idle games could match and the comparison below would
    // show little.
    EXPECT_NE(ended["recording"]["phase"], "none") << "the song the clicks started";

    // The replay gets a new save file, so its state has to come from the recorded script. The
    // outputs are then compared as text, byte for byte.
    const Finished replay = runChild({RIFFHOUSE_BINARY, "--headless", "--skip-tutorial", "--save",
                                      (dir / "replay.db").string(), "--script", script.string()});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.out, game.out()) << "the replay's last dump differs from the window's";
}

} // namespace
