// The balance simulator as the program runs it: a report with its files, the same game for the
// same seed, charts drawn by gnuplot (skipped, and said so, without it), clear refusals of bad
// options.

#include "tests/app/child_process.hpp"
#include "tests/support/temp_dir.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using testing_support::Finished;
using testing_support::readFile;
using testing_support::runChild;
using testing_support::TempDir;

// Runs the built program's simulator as a child process and judges it by exit status, output and
// the files it leaves. simulate builds the common command line, and tests that need more options
// put them after it or, for a changed environment, before it. Each test has its own temporary
// directory, so reports and saves from one cannot reach another. The runs cover equal seeds, a
// missing gnuplot, refused options, and a game kept on a save file and then opened again.
std::vector<std::string> simulate(const std::string& hours, const std::string& player,
                                  const std::filesystem::path& report,
                                  const std::string& seed = "1") {
    return {RIFFHOUSE_BINARY, "--simulate", hours,      "--player",     player,
            "--seed",         seed,         "--report", report.string()};
}

// Two runs differ only in their report directory, so any difference between the timelines comes
// from the game and not from the options.
TEST(Simulator, TheSameSeedPlaysTheSameGameAndWritesTheWholeReport) {
    TempDir dir;
    const Finished first = runChild(simulate("0.1", "active", dir / "a", "3"));
    const Finished again = runChild(simulate("0.1", "active", dir / "b", "3"));
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(first.out.find("report in"), std::string::npos) << first.out;

    const std::string timeline = readFile(dir / "a" / "timeline.csv");
    EXPECT_EQ(timeline, readFile(dir / "b" / "timeline.csv")) << "a seed plays one game";
    // rfind with position 0 can match only at the very start, so this asks whether the file begins
    // with the header.
    EXPECT_EQ(timeline.rfind("time,event,what,detail,price,cash,fans,cash_per_sec,control\n", 0),
              0u);
    // The leading comma ends the time column, so the match covers event, what and detail without
    // fixing when the purchase happens.
    EXPECT_NE(timeline.find(",purchase,Mia,member,"), std::string::npos) << timeline;

    const auto summary = nlohmann::json::parse(readFile(dir / "a" / "summary.json"));
    EXPECT_EQ(summary["model"], "active");
    // The horizon is in seconds: 0.1 hours x 3600 = 360.
    EXPECT_EQ(summary["horizon"], 360.0);
    EXPECT_EQ(summary["refusedPresses"], 0) << "every press the player makes lands";
    EXPECT_GT(summary["purchases"].get<int>(), 10);
    EXPECT_FALSE(summary["milestones"].empty());

    const std::string report = readFile(dir / "a" / "report.md");
    for (const char* section :
         {"## Milestones", "## Purchases", "### Purchases per ten minutes",
          "Longest wait between purchases", "## Instruments", "## Cash and fans", "## Charts"})
        EXPECT_NE(report.find(section), std::string::npos) << section;
    // scripts/setup installs gnuplot, so the charts are always drawn here.
    EXPECT_TRUE(std::filesystem::file_size(dir / "a" / "cash_fans.png") > 1000);
    // file_size throws when the file is missing, so an absent chart fails the test just as a tiny
    // one does.
    EXPECT_TRUE(std::filesystem::file_size(dir / "a" / "purchases.png") > 1000);
    EXPECT_NE(report.find("![Cash and fans over time](cash_fans.png)"), std::string::npos);
}

TEST(Simulator, WithoutGnuplotTheReportSaysTheChartsWereSkipped) {
    TempDir dir;
    std::vector<std::string> args = simulate("0.02", "idle", dir / "r");
    // env is named by its full path and sets PATH to a directory that was never created, so the
    // game finds no gnuplot there. The game's own binary must be given as a path with a slash, or
    // env could not find it either.
    args.insert(args.begin(), {"/usr/bin/env", "PATH=" + (dir / "nothing here").string()});
    const Finished run = runChild(args);
    // Missing charts are not a failure: the run still ends with 0 and writes the timeline.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("charts skipped: gnuplot was not found"), std::string::npos) << run.out;
    EXPECT_NE(readFile(dir / "r" / "report.md").find("Charts skipped: gnuplot was not found"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "r" / "cash_fans.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "r" / "timeline.csv"));
}

TEST(Simulator, BadOptionsAreRefusedClearly) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // simulate returns a new vector each time, so adding the option here leaves the other rows as
    // they are.
    const auto withFrameSeconds = [&](const char* seconds) {
        auto args = simulate("1", "idle", dir / "r");
        args.insert(args.end(), {"--frame-seconds", seconds});
        return args;
    };
    // nan has its own rows because every comparison with it is false: a check that asks only "too
    // small or too large" would let it through.
    const Case cases[] = {
        {simulate("1", "speedrunner", dir / "r"), "no player model \"speedrunner\""},
        {{RIFFHOUSE_BINARY, "--simulate", "1", "--player", "active"},
         "--simulate needs --player and --report"},
        {simulate("0", "active", dir / "r"), "--simulate"},
        {simulate("nan", "active", dir / "r"), "--simulate"},
        {simulate("1e9", "active", dir / "r"), "--simulate"},
        {withFrameSeconds("1"), "--frame-seconds"},
        {withFrameSeconds("nan"), "--frame-seconds"},
    };
    for (const Case& c : cases) {
        const Finished run = runChild(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        // Both streams are searched, so a row does not fix which one carries the message.
        EXPECT_NE((run.out + run.err).find(c.message), std::string::npos) << run.err;
    }
    // The rows that name a report share one directory, so a single look after the loop covers them
    // all.
    EXPECT_FALSE(std::filesystem::exists(dir / "r" / "report.md"));
}

TEST(Simulator, AGameKeptOnANewSaveOpensWhereItStoodAndNoSaveIsOverwritten) {
    TempDir dir;
    std::vector<std::string> args = simulate("0.05", "active", dir / "r");
    args.insert(args.end(), {"--save", (dir / "kept.db").string()});
    // Whole minutes, rounded down and taken before the run, so the saved minute cannot be smaller
    // even when the minute turns meanwhile.
    const auto before = std::chrono::duration_cast<std::chrono::minutes>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    Finished run = runChild(args);
    ASSERT_EQ(run.status, 0) << run.err;
    // Three minutes of play hire the second member. The game is kept at the real time, not at
    // the simulated one: opening it pays no simulated months away.
    std::ofstream(dir / "look.script")
        << "frames 2\nexpect members.1.active == true\nexpect away.shown == false\n"
        << "expect away.lastSavedMinute >= " << before << "\n";
    // The script's stream was a temporary, flushed and closed by the end of its statement, so the
    // child reads the whole file. A failed expect gives a status other than 0.
    run = runChild({RIFFHOUSE_BINARY, "--save", (dir / "kept.db").string(), "--script",
                    (dir / "look.script").string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;

    std::ofstream(dir / "mine.db") << "a player's own save";
    // The save path was added last, so back() replaces just that and the rest of the command stays
    // as it was when it succeeded.
    args.back() = (dir / "mine.db").string();
    run = runChild(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("plays on a new save file only"), std::string::npos) << run.err;
    // The refusal must come before anything is written: the file still holds exactly the text put
    // there.
    EXPECT_EQ(readFile(dir / "mine.db"), "a player's own save");
}

} // namespace
