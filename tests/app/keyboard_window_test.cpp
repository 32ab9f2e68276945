// The game in a real window played with the keyboard alone (xdotool key events on Xvfb): the
// song list opens on R, the first song records on 1 and is released from the results with
// Escape, and the band keeps the fans it brought; a new player goes through the whole first-run
// tutorial and on to the next venue.

#include "tests/app/child_process.hpp"
#include "tests/app/x_desktop.hpp"
#include "tests/app/x_display.hpp"
#include "tests/support/temp_dir.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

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

// The keys the game took so far, as --record writes them.
std::size_t keysTaken(const std::filesystem::path& recording) {
    const std::string text = readFile(recording);
    std::size_t count = 0;
    for (std::size_t at = text.find("key "); at != std::string::npos;
         at = text.find("key ", at + 1))
        if (at == 0 || text[at - 1] == '\n') ++count;
    return count;
}

// The shipped tuning with a first venue the band can afford right after the tutorial, beside
// the shipped settings: the play stays the player's, only shorter.
std::filesystem::path cheapFirstVenue(const std::filesystem::path& dir) {
    const std::filesystem::path content(RIFFHOUSE_CONTENT_DIR);
    auto tuning = nlohmann::json::parse(readFile(content / "tuning.json"));
    auto& venue = tuning["config"]["levelsConfigs"][1];
    venue["cost"] = 100;
    venue["fansCost"] = 10;
    const auto path = dir / "tuning.json";
    std::ofstream(path) << tuning.dump();
    std::filesystem::copy_file(content / "settings.json", dir / "settings.json");
    return path;
}

TEST(KeyboardWindow, ANewPlayerGoesThroughTheTutorialToTheNextVenueWithKeysAlone) {
    TempDir dir;
    Display display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    const auto script = dir / "session.script";
    std::vector<std::string> args = testing_support::gameOnDisplay(display.name(), dir.path());
    args.insert(args.end(),
                {"--record", script.string(), "--tuning", cheapFirstVenue(dir.path()).string()});
    testing_support::MappedWindows desktop(display.name());
    Child game(args);
    const std::string id = desktop.first(30);
    ASSERT_FALSE(id.empty());

    // Keys on the loading screen reach no game: the first is sent until the game has it.
    bool started = false;
    for (int i = 0; i < 150 && !started; ++i) {
        display.xdotool({"key", "--window", id, "Tab"});
        pause(100);
        started = keysTaken(script) > 0;
    }
    ASSERT_TRUE(started);
    pause(1500); // the play screen fades in

    // Each key, then the time its page needs to settle; Tab and Enter press what the tutorial
    // points at (the dimmer leaves nothing else in reach).
    const std::vector<std::pair<std::string, int>> steps{
        {"Tab", 0},       {"Return", 500}, // hello
        {"r", 1000},                       // the song list rises
        {"1", 300},       {"space", 120},  // the first song; Space taps the recording hint away
        {"space", 120},   {"space", 120},   {"space", 120},
        {"space", 12500}, {"Escape", 800}, // the results: released
        {"Tab", 0},       {"Return", 800}, // the fans tip
        {"Tab", 0},       {"Return", 500}, // the cash tip
        {"b", 1000},                       // the band page slides in
        {"Tab", 0},       {"Return", 800}, // the first style
        {"Tab", 0},       {"Return", 800}, // the popularity tip
        {"r", 1000},      {"1", 300},      // the second song
        {"space", 120},   {"space", 120},   {"space", 120},
        {"space", 12500}, {"Escape", 800},  {"b", 1000}, // released; the band page again
        {"Tab", 0},       {"Return", 1200},              // the second member; the last tip follows
        {"Tab", 0},       {"Return", 800},               // the tutorial ends
        {"Tab", 0},       {"Tab", 0},                    // over the cash offer to the next venue
        {"Return", 800},  {"Tab", 0},       {"Return", 2000}, // the move
    };
    for (const auto& [key, settle] : steps) {
        const std::size_t before = keysTaken(script);
        display.xdotool({"key", "--window", id, key});
        for (int i = 0; i < 150 && keysTaken(script) == before; ++i)
            pause(20);
        ASSERT_GT(keysTaken(script), before) << key << " was not taken\n" << readFile(script);
        pause(settle);
    }
    game.terminate();
    ASSERT_TRUE(game.read(Child::Clock::now() + std::chrono::seconds(30)));
    ASSERT_EQ(game.wait(), 0) << game.err();

    const std::string recorded = readFile(script);
    EXPECT_EQ(recorded.find("tap"), std::string::npos) << "no pointer was used\n" << recorded;
    const auto ended = nlohmann::json::parse(game.out());
    EXPECT_EQ(ended["tutorial"]["active"], false) << recorded;
    EXPECT_EQ(ended["members"][1]["active"], true) << "the tutorial's second member";
    EXPECT_EQ(ended["sceneNumber"], 1) << "the band moved to the next venue\n" << recorded;
}

} // namespace
