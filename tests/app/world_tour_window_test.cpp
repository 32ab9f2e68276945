// A world tour set out on in a real window with real clicks (xdotool on Xvfb): the window starts
// the game again as the next tour, with no script or commands behind it.

#include "tests/app/child_process.hpp"
#include "tests/app/game_window.hpp"
#include "tests/app/x_desktop.hpp"
#include "tests/app/x_display.hpp"
#include "tests/support/temp_dir.hpp"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace {

using testing_support::Child;
using testing_support::Display;
using testing_support::Finished;
using testing_support::GameWindow;
using testing_support::Point;
using testing_support::readFile;
using testing_support::runChild;
using testing_support::shownCentres;
using testing_support::TempDir;

// A game at the last venue, saved headless, with where a press on the tour's two controls
// lands.
std::map<std::string, Point> playToTheStadium(const TempDir& dir) {
    const auto script = dir / "stadium.script";
    std::ofstream out(script);
    out << "dt 0.05\nwait 1\nset cash 1000000000000\nset fans 300000000\n";
    for (int move = 0; move < 4; ++move)
        out << "press LocationButton\npress NextLocationGo\nwait 2.5\n";
    out << "show LocationButton\npress LocationButton\nshow WorldTourGo\npress WorldTourClose\n"
           "expect sceneNumber == 4\nquit\n";
    out.close();
    const Finished run = runChild({RIFFHOUSE_BINARY, "--headless", "--skip-tutorial", "--save",
                                   (dir / "save.db").string(), "--script", script.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    return shownCentres(run.out);
}

TEST(WorldTourWindow, SettingOutWithRealClicksStartsTheNextTourInTheWindow) {
    TempDir dir;
    const auto where = playToTheStadium(dir);
    ASSERT_TRUE(where.contains("LocationButton") && where.contains("WorldTourGo"));

    Display display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    const auto recording = dir / "session.script";
    testing_support::MappedWindows desktop(display.name());
    Child game(testing_support::recordedGameOnDisplay(display.name(), dir.path(), recording));
    const GameWindow window(display, desktop.first(30));
    ASSERT_TRUE(window.found());
    // Clicks on the loading screen reach no game; each is tried until the recording has it.
    const auto clickUntilRecorded = [&](const std::string& name) {
        for (int i = 0; i < 150; ++i) {
            window.click(where.at(name));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (readFile(recording).find("tap " + name) != std::string::npos) return true;
        }
        return false;
    };
    ASSERT_TRUE(clickUntilRecorded("LocationButton"));
    ASSERT_TRUE(clickUntilRecorded("WorldTourGo"));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    game.terminate();
    ASSERT_TRUE(game.read(Child::Clock::now() + std::chrono::seconds(30)));
    ASSERT_EQ(game.wait(), 0) << game.err();

    // The window's last frame is the next tour's, and so is the save.
    const auto ended = nlohmann::json::parse(game.out());
    EXPECT_EQ(ended["tour"], 2);
    EXPECT_EQ(ended["sceneNumber"], 0);
    EXPECT_EQ(ended["fans"], 0);
    const auto next = dir / "next.script";
    std::ofstream(next) << "frames 2\nexpect tour == 2\nexpect tourBonus > 1.9\n";
    const Finished reloaded = runChild({RIFFHOUSE_BINARY, "--headless", "--save",
                                        (dir / "save.db").string(), "--script", next.string()});
    EXPECT_EQ(reloaded.status, 0) << reloaded.out << reloaded.err;
}

} // namespace
