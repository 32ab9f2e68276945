// The tutorial through the program itself: while the dimmer is up a script's press lands only
// on the pointed control, and a first run reports every step to the analytics file beside the
// save.

#include "tests/app/program_runner.hpp"
#include "tests/support/temp_dir.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using testing_support::ProgramRun;
using testing_support::TempDir;

// The save lies in the test's own directory, so the analytics file beside it is there too and can
// be read after the run. Quotes keep a path with spaces in one argument.
ProgramRun program(const TempDir& dir, const std::string& script) {
    return testing_support::runProgram("--headless --save '" + (dir / "save.db").string() +
                                       "' --script '" + script + "'");
}

TEST(TutorialProgram, WhileTheDimmerIsUpOnlyThePointedControlTakesAPress) {
    // The way to a step, a press beside the pointed control there, and why it fails. Until
    // the tutorial points at the band button the shop stays shut, also while the first song
    // records without the dimmer.
    const std::string hello = "dt 0.05\nwait 1.5\n";
    // Each way is the one before it plus the presses of the next step, so a case plays the
    // tutorial from its start up to the place it tests.
    const std::string first = hello + "press TutorialHelloButton\n";
    const std::string rec = first + "press RecordButton\npress SongLevel0Create\n";
    const std::string recording = rec + "tap\n";
    // The long wait lets the first song finish, because the next press needs the results page.
    const std::string band = recording + "wait 12\npress ResultsContinue\npress TutorialFansOk\n"
                                         "wait 0.1\npress TutorialCashOk\n";
    const std::string style = band + "press ShopBandButton\n";
    const std::string covered = "is covered at its centre", hidden = "is hidden";
    // Covered means that the control is shown but something lies over its centre, as the dimmer
    // does; hidden means that it is not shown at all at that step.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {hello, "ShopBandButton", covered}, {first, "LocationButton", hidden},
        {first, "ShopDecorButton", hidden}, {rec, "LocationButton", hidden},
        {rec, "AdsSettingsOpen", covered},  {recording, "ShopBandButton", hidden},
        {band, "RecordButton", covered},    {band, "ShopDecorButton", hidden},
        {style, "ShopBandClose", covered},  {style, "BandPianoPlayer", covered},
    };
    for (const auto& [way, press, why] : cases) {
        SCOPED_TRACE(press);
        // A new directory for each case gives it an empty save, so the run begins at the first
        // step again.
        TempDir dir;
        const std::string text = way + "press " + press + "\n";
        testing_support::writeFile(dir / "s.script", text);
        const ProgramRun run = program(dir, (dir / "s.script").string());
        // The script stops at the refused press, and the program then ends with status 2.
        EXPECT_EQ(run.status, 2) << run.out;
        const int line = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        EXPECT_NE(run.out.find(":" + std::to_string(line) + ": control \"" + press + "\" " + why),
                  std::string::npos)
            << run.out;
    }
}

TEST(TutorialProgram, AFirstRunReportsEveryStepInOrderAndThenItsEnd) {
    TempDir dir;
    const ProgramRun run = program(dir, (std::filesystem::path(RIFFHOUSE_TESTS_DIR) / "scenarios" /
                                         "first_run_tutorial.script")
                                            .string());
    // Stops here on a failed run, whose analytics would only add misleading failures.
    ASSERT_EQ(run.status, 0) << run.out;

    std::vector<std::pair<std::string, int>> steps;
    std::vector<std::string> tutorialEvents;
    std::istringstream lines(testing_support::readFile(dir / "analytics.jsonl"));
    // The file holds one JSON object per line, so each line is parsed by itself.
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        const std::string name = event["event"];
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for the prefix.
        if (name.rfind("tutorial", 0) != 0) continue;
        tutorialEvents.push_back(name);
        if (name == "tutorial_step")
            steps.emplace_back(event["params"]["step"], event["params"]["step_number"]);
    }
    const std::vector<std::pair<std::string, int>> expected{
        {"00_start", 0},
        {"01_new_song_tooltip", 1},
        {"02_song_level_selection", 2},
        {"03_song_recording", 3},
        {"04_fans_tooltip", 4},
        {"05_cash_tooltip", 5},
        {"06_band_upgrade_tooltip", 6},
        {"07_upgrade_style", 7},
        {"08_popularity_tooltip", 8},
        {"09_main_page", 9},
        {"10_song_level_selection", 10},
        {"11_song_recording", 11},
        {"12_song_level_selection", 12},
        {"13_new_player_tooltip", 13},
        {"14_player_invited", 14},
    };
    // Comparing the whole lists catches a step that is left out, repeated or out of order.
    EXPECT_EQ(steps, expected);
    ASSERT_FALSE(tutorialEvents.empty());
    EXPECT_EQ(tutorialEvents.back(), "tutorial_is_over");
    // The 15 steps and the one end event make 16, so no other tutorial event may appear among
    // them.
    EXPECT_EQ(tutorialEvents.size(), expected.size() + 1);
}

} // namespace
