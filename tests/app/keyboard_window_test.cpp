// The game in a real window played with the keyboard alone (xdotool key events on Xvfb): the
// song list opens on R, the first song records on 1 and is released from the results with
// Escape, and the band keeps the fans it brought.

#include "tests/app/child_process.hpp"
#include "tests/app/x_desktop.hpp"
#include "tests/app/x_display.hpp"
#include "tests/support/temp_dir.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace {

using testing_support::Child;
using testing_support::Display;
using testing_support::readFile;
using testing_support::TempDir;

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TEST(KeyboardWindow, TheFirstSongRecordsAndIsReleasedWithKeysAlone) {
    TempDir dir;
    Display display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    const auto script = dir / "session.script";
    // --record writes each key the game took, and the state it ended in.
    testing_support::MappedWindows desktop(display.name());
    Child game(testing_support::recordedGameOnDisplay(display.name(), dir.path(), script));
    const std::string id = desktop.first(30);
    ASSERT_FALSE(id.empty());

    // Keys on the loading screen reach no game; each is sent until the recording has it.
    auto keyUntilRecorded = [&](const std::string& xKey, const std::string& line) {
        for (int i = 0; i < 150; ++i) {
            display.xdotool({"key", "--window", id, xKey});
            pause(100);
            if (readFile(script).find(line) != std::string::npos) return true;
        }
        return false;
    };
    // The first Tab shows the focus ring; the play screen fades in for a second after it.
    ASSERT_TRUE(keyUntilRecorded("Tab", "key tab"));
    pause(1500);
    ASSERT_TRUE(keyUntilRecorded("r", "key r"));
    pause(1000); // the list rises into place
    ASSERT_TRUE(keyUntilRecorded("1", "key 1"));
    for (int i = 0; i < 5; ++i) {
        display.xdotool({"key", "--window", id, "space"});
        pause(120);
    }
    // The first song takes ten seconds, less with the boost; then the results show and Escape
    // releases it (on the play screen it has nothing to close).
    pause(8000);
    for (int i = 0; i < 16; ++i) {
        display.xdotool({"key", "--window", id, "Escape"});
        pause(500);
    }
    game.terminate();
    ASSERT_TRUE(game.read(Child::Clock::now() + std::chrono::seconds(30)));
    ASSERT_EQ(game.wait(), 0) << game.err();

    const std::string recorded = readFile(script);
    for (const char* line : {"key space", "key escape"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << " in\n" << recorded;
    EXPECT_EQ(recorded.find("tap "), std::string::npos) << "no pointer was used\n" << recorded;
    const auto ended = nlohmann::json::parse(game.out());
    EXPECT_EQ(ended["recording"]["phase"], "none") << "the song was released";
    EXPECT_GT(ended["fans"].get<double>(), 0) << "the released song brought fans\n" << recorded;
}

} // namespace
