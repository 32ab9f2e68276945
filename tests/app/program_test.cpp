// The headless program end to end: scripts, exit statuses, restart, bad files.

#include "app/script.hpp"
#include "tests/app/program_runner.hpp"
#include "tests/support/temp_dir.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using testing_support::ProgramRun;
using testing_support::readFile;
using testing_support::runProgram;
using testing_support::TempDir;

// The temporary stream closes at the end of the statement, so the text is on disk before a program
// is started on it. An existing file is replaced, and binary mode keeps the bytes exactly as
// given.
void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct Program : ::testing::Test {
    // googletest builds a new fixture for each test, so no save carries over from one test to the
    // next. Several `script` calls inside one test do share this folder, and with it save.db.
    TempDir dir;
    // Each call overwrites test.script and then runs the program on it, so messages name the file
    // as test.script with lines counted from 1 in `text`. `extra` goes to the shell as it is: a
    // path in it must bring its own quotes.
    ProgramRun script(const std::string& text, const std::string& extra = "") {
        write(dir / "test.script", text);
        return runProgram("--headless --save '" + (dir / "save.db").string() + "' --script '" +
                          (dir / "test.script").string() + "' " + extra);
    }
};

// The second argument of parseScript is the name that opens each message, here "s". Blank lines
// and comment lines count towards the number: "dump\n\nfly away\n" fails at s:3, and "# fine\ndt
// 0\n" at s:2.
TEST(ScriptParser, RejectsBadLinesWithTheirNumber) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"dump\n\nfly away\n", "s:3: unknown command \"fly\""},
        {"frames\n", "s:1: \"frames\" takes 1 argument, got 0"},
        {"frames -2\n", "s:1: \"frames\" needs a whole number, got \"-2\""},
        {"# fine\ndt 0\n", "s:2: \"dt\" must be above 0"},
        {"wait soon\n", "s:1: \"wait\" needs a number of seconds, got \"soon\""},
        {"set luck 3\n", "s:1: \"set\" takes cash, fans or popularity, got \"luck\""},
        {"expect cash ~ 3\n", "s:1: unknown operator \"~\" (use == != < <= > >=)"},
        {"pace slow\n", "s:1: \"pace\" takes real or fast, got \"slow\""},
    };
    for (const Case& c : cases) {
        try {
            app::parseScript(c.text, "s");
            // Reached only when parseScript did not throw. ADD_FAILURE records the failure without
            // leaving the loop, so the remaining cases are still tried.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const app::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// The first # stands inside the quotes and belongs to the value, while the one after the closing
// quote starts a comment. That leaves three arguments: `@Go.text`, `==` and the value without its
// quotes. The size is asserted first because the last check indexes the third argument.
TEST(ScriptParser, ExpectKeepsAQuotedValueWithBlanksAndHashes) {
    const auto lines = app::parseScript("expect @Go.text == \"GO TO #1 Club\"  # note\n", "s");
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].args.size(), 3u);
    EXPECT_EQ(lines[0].args[2], "GO TO #1 Club");
}

TEST_F(Program, ANewGameDumpsItsStartingProgress) {
    const ProgramRun run =
        script("frames 2\ndump\nexpect cash == 500\nexpect fans == 0\n"
               "expect popularity == 1\nexpect sceneNumber == 0\nexpect frame == 2\n");
    // A failed `expect` ends the program with status 1, so status 0 vouches for all five
    // expectations in the script. The output is added to the message because it names the line
    // that failed.
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("\"cash\":500"), std::string::npos) << run.out;
}

TEST_F(Program, StatusTellsABadLineFromAFailedExpectation) {
    ProgramRun bad = script("frames 1\nexplode\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("test.script:2: unknown command"), std::string::npos) << bad.out;

    ProgramRun failed = script("frames 1\nexpect cash > 1000000\ndump\n");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.out.find("test.script:2: expect failed: cash is 500"), std::string::npos)
        << failed.out;
    // `dump` follows the failed line and would print a "frame" member, so its absence shows that
    // nothing after the failure ran.
    EXPECT_EQ(failed.out.find("\"frame\""), std::string::npos) << "the script stops at the failure";

    ProgramRun missing = script("frames 1\npress NoSuchButton\n");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.out.find("test.script:2: no control named \"NoSuchButton\""),
              std::string::npos)
        << missing.out;
}

// One frame runs before the restart and one after it, so `expect frame == 1` also checks that the
// frame count begins again; a count that carried on would read 2.
TEST_F(Program, RestartStartsAgainFromWhatTheStoreHolds) {
    // `set` is a cheat on memory: a restart forgets it unless the game saved meanwhile.
    const ProgramRun run = script("frames 1\nset fans 77\nexpect fans == 77\nrestart\nframes 1\n"
                                  "expect fans == 0\nexpect frame == 1\n");
    EXPECT_EQ(run.status, 0) << run.out;
}

// Cash is checked against a bound one billion below the amount set (1000000000000000 -
// 999999000000000), while fans must match exactly.
TEST_F(Program, SetTakesTheMostItNames) {
    const ProgramRun run = script("frames 1\nset cash 1000000000000000\n"
                                  "set popularity 1000000000000000\nset fans 2000000000\n"
                                  "expect cash > 999999000000000\nexpect fans == 2000000000\n");
    EXPECT_EQ(run.status, 0) << run.out;
}

TEST_F(Program, ABrokenTuningFileStopsWithItsPosition) {
    // The shipped tuning with one price turned into text.
    std::string tuning = readFile(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");
    const std::size_t at = tuning.find("\"cost\"");
    ASSERT_NE(at, std::string::npos);
    // The search starts at the key, so this is the first digit of its value. The replacement runs
    // up to the next comma, brace or line end, turning for example `"cost": 250,` into `"cost":
    // "cheap",`. The file stays valid JSON and only the value's type is wrong.
    const std::size_t value = tuning.find_first_of("0123456789", at);
    tuning.replace(value, tuning.find_first_of(",}\n", value) - value, "\"cheap\"");
    const long line = 1 + std::count(tuning.begin(), tuning.begin() + static_cast<long>(at), '\n');
    write(dir / "tuning.json", tuning);

    const ProgramRun run =
        script("frames 1\n", "--tuning '" + (dir / "tuning.json").string() + "'");
    EXPECT_EQ(run.status, 2);
    const std::string where = (dir / "tuning.json").string() + ":" + std::to_string(line) + ":";
    EXPECT_NE(run.out.find(where), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"cost\""), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db")) << "nothing is written before start";
}

TEST_F(Program, ADamagedSaveIsKeptAsideAndANewGameStarts) {
    const std::string garbage = "this is not a database, but it is somebody's progress\n";
    write(dir / "save.db", garbage);
    const ProgramRun run = script("frames 1\nexpect cash == 500\n");
    EXPECT_EQ(run.status, 0) << run.out;
    // The content check sits inside the loop and would pass unnoticed if no file matched, so the
    // flag makes a missing copy fail too.
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 tests for a prefix. SQLite's -wal and -shm companions may carry
        // the same prefix but do not hold the old save's bytes, so they are left out of the
        // comparison.
        if (name.rfind("save.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            keptAside = true;
            EXPECT_EQ(readFile(entry.path()), garbage);
        }
    }
    EXPECT_TRUE(keptAside) << run.out;
    EXPECT_NE(run.out.find("damaged"), std::string::npos) << "the player is told: " << run.out;
}

} // namespace

// Analytics are appended beside the save itself: a link to a save in another folder leaves
// the link's folder alone, and a game kept in memory writes no file at all (the working folder
// is where ":memory:" would put one).
TEST_F(Program, AnalyticsGoBesideTheRealSaveAndNowhereForAGameInMemory) {
    namespace fs = std::filesystem;
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "links");
    // A relative link target is resolved from the link's own folder, so this names real/save.db.
    // The target does not exist yet; the link dangles until the first run creates the save.
    fs::create_symlink("../real/save.db", dir / "links" / "save.db");
    // A song recorded and released reports its events.
    write(dir / "song.script", "wait 2\npress RecordButton\npress SongLevel0Create\nwait 11\n");
    // `script` always passes save.db in the test's folder, so the command is built here instead.
    // The `cd` makes the relative save and script names resolve inside the temporary folder, which
    // is also where a file for the in-memory game would turn up.
    for (const char* save : {"links/save.db", ":memory:"}) {
        const std::string command = "cd '" + dir.path().string() + "' && '" + RIFFHOUSE_BINARY +
                                    "' --headless --skip-tutorial --save " + save +
                                    " --script song.script >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << save;
    }
    // This file proves that the song did report events; without it the two absences below would
    // prove nothing.
    EXPECT_TRUE(fs::exists(dir / "real" / "analytics.jsonl"));
    EXPECT_FALSE(fs::exists(dir / "links" / "analytics.jsonl"));
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
}
