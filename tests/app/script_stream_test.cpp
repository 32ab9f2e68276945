// The game driven from another process through `--script -`: one command at a time, each
// answer read before the next command is sent.

#include "tests/app/child_process.hpp"
#include "tests/support/temp_dir.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using testing_support::Child;
using testing_support::ChildLimits;
using testing_support::TempDir;

ChildLimits withInput() {
    ChildLimits limits;
    limits.input = true;
    return limits;
}

std::vector<std::string> headless(const std::string& save) {
    return {RIFFHOUSE_BINARY, "--headless", "--skip-tutorial", "--save", save, "--script", "-"};
}

// On screen, with a video driver that needs no display. The drivers SDL loads at run time keep
// a few allocations to the end that a sanitizer build would report as leaks.
std::vector<std::string> inTheWindow(const std::string& save) {
    return {"/usr/bin/env",
            "SDL_VIDEODRIVER=offscreen",
            "SDL_AUDIODRIVER=dummy",
            "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0",
            RIFFHOUSE_BINARY,
            "--window",
            "--skip-tutorial",
            "--save",
            save,
            "--script",
            "-"};
}

// A harness on the other end of the pipe.
class Driver {
public:
    explicit Driver(const std::vector<std::string>& args) : child_(args, withInput()) {}

    // Sends one command and returns the line that answers it; a JSON line the command prints
    // first goes into `printed`.
    std::string command(const std::string& line, std::string* printed = nullptr) {
        child_.send(line + "\n");
        std::string answer = next();
        if (printed) {
            *printed = answer;
            answer = next();
        }
        return answer;
    }
    Child& child() { return child_; }

private:
    // The program answers long before this; a missing answer fails the test instead of
    // hanging it.
    std::string next() {
        const auto line = child_.readLine(Child::Clock::now() + std::chrono::seconds(30));
        if (!line) return "(no answer) " + child_.err();
        return *line;
    }
    Child child_;
};

TEST(ScriptStream, AnotherProcessPlaysASongCommandByCommand) {
    TempDir dir;
    const std::string save = (dir / "save.db").string();
    Driver game(headless(save));

    EXPECT_EQ(game.command("frames 2"), "ok");
    std::string dump;
    ASSERT_EQ(game.command("dump", &dump), "ok");
    const auto start = nlohmann::json::parse(dump);
    EXPECT_EQ(start["cash"], 500);
    EXPECT_EQ(start["frame"], 2);

    EXPECT_EQ(game.command("wait 1"), "ok");
    EXPECT_EQ(game.command("press RecordButton"), "ok");
    std::string shown;
    ASSERT_EQ(game.command("show SongLevel0Create", &shown), "ok");
    EXPECT_EQ(nlohmann::json::parse(shown)["interactable"], true);
    EXPECT_EQ(game.command("press SongLevel0Create"), "ok");
    // The answer comes once the frames of the command have run.
    EXPECT_EQ(game.command("wait 13"), "ok");
    EXPECT_EQ(game.command("press ResultsContinue"), "ok");
    ASSERT_EQ(game.command("dump", &dump), "ok");
    EXPECT_EQ(nlohmann::json::parse(dump)["fans"], 5);
    EXPECT_GT(nlohmann::json::parse(dump)["time"].get<double>(), 14.0);

    // Refusals name the line and leave the game running.
    EXPECT_EQ(game.command("  # a comment is answered too"), "ok");
    EXPECT_EQ(game.command("fly away"), "error: 11: unknown command \"fly\"");
    EXPECT_EQ(game.command("press NoSuchButton"), "error: 12: no control named \"NoSuchButton\"");
    EXPECT_EQ(game.command("expect fans > 5"), "error: 13: expect failed: fans is 5, wanted > 5");
    EXPECT_EQ(game.command("expect fans == 5"), "ok");
    EXPECT_EQ(game.command("wait 12"), "ok"); // past the tenth income tick, which saves

    // The end of the input ends the game as `quit` does; the worst answer sets the status.
    game.child().closeInput();
    EXPECT_TRUE(game.child().read(Child::Clock::now() + std::chrono::seconds(30)));
    EXPECT_EQ(game.child().wait(), 2);

    Driver again(headless(save));
    EXPECT_EQ(again.command("frames 1"), "ok");
    ASSERT_EQ(again.command("dump", &dump), "ok");
    EXPECT_EQ(nlohmann::json::parse(dump)["fans"], 5) << "the progress was saved";
    EXPECT_EQ(again.command("quit"), "ok");
    EXPECT_TRUE(again.child().read(Child::Clock::now() + std::chrono::seconds(30)));
    EXPECT_EQ(again.child().wait(), 0);
}

// One line, one answer, whatever its length: a line over the limit is refused once by its
// number, and a line of exactly the limit is an ordinary line.
TEST(ScriptStream, ALineOverTheLimitIsOneLine) {
    TempDir dir;
    Driver game(headless((dir / "save.db").string()));
    EXPECT_EQ(game.command("\xEF\xBB\xBF"
                           "frames 1"),
              "ok")
        << "a byte order mark is no command";
    EXPECT_EQ(game.command(std::string(200'000, 'x')),
              "error: 2: the line is longer than 65536 bytes");
    EXPECT_EQ(game.command("#" + std::string(65'535, 'x')), "ok");
    EXPECT_EQ(game.command("frames 1 " + std::string(70'000, ' ') + "\r"),
              "error: 4: the line is longer than 65536 bytes");
    EXPECT_EQ(game.command("fly"), "error: 5: unknown command \"fly\"");
    EXPECT_EQ(game.command("quit"), "ok");
    EXPECT_TRUE(game.child().read(Child::Clock::now() + std::chrono::seconds(30)));
}

TEST(ScriptStream, TheWindowTakesCommandsWhileItPlays) {
    TempDir dir;
    Driver game(inTheWindow((dir / "save.db").string()));
    // Lines sent while the window still loads wait for the game.
    EXPECT_EQ(game.command("frames 2"), "ok");
    EXPECT_EQ(game.command("wait 0.5"), "ok");
    EXPECT_EQ(game.command("press RecordButton"), "ok");
    EXPECT_EQ(game.command("press SongLevel0Create"), "ok");
    EXPECT_EQ(game.command("tap"), "ok");
    EXPECT_EQ(game.command("wait 1"), "ok");
    std::string dump;
    ASSERT_EQ(game.command("dump", &dump), "ok");
    const auto state = nlohmann::json::parse(dump);
    EXPECT_EQ(state["recording"]["phase"], "charging");
    EXPECT_GT(state["recording"]["progress"].get<double>(), 1.4) << "a second and a tap";
    const auto picture = dir / "recording.png";
    EXPECT_EQ(game.command("shot " + picture.string()), "ok");
    EXPECT_GT(std::filesystem::file_size(picture), 1000u) << "the frame on screen, saved";

    game.child().closeInput();
    EXPECT_TRUE(game.child().read(Child::Clock::now() + std::chrono::seconds(30)));
    EXPECT_EQ(game.child().wait(), 0) << game.child().err();
}

TEST(ScriptStream, TheWindowWelcomesAPlayerBackWithTheEarningsWhileAway) {
    TempDir dir;
    const std::string save = (dir / "save.db").string();
    {
        // Played headless first: a song, and the tenth income tick saves the time.
        Driver game(headless(save));
        for (const char* line : {"wait 1", "press RecordButton", "press SongLevel0Create",
                                 "wait 13", "press ResultsContinue", "wait 12", "quit"})
            ASSERT_EQ(game.command(line), "ok") << line;
    }
    Driver game(inTheWindow(save));
    // A day later on the window's clock, which is the system's.
    EXPECT_EQ(game.command("clock 86400"), "ok");
    EXPECT_EQ(game.command("restart"), "ok");
    EXPECT_EQ(game.command("wait 1"), "ok");
    EXPECT_EQ(game.command("expect away.shown == true"), "ok");
    EXPECT_EQ(game.command("expect cash < 1000"), "ok");
    EXPECT_EQ(game.command("press WelcomeBackCollect"), "ok");
    EXPECT_EQ(game.command("expect away.shown == false"), "ok");
    EXPECT_EQ(game.command("expect cash > 1000"), "ok");
    game.child().closeInput();
    EXPECT_TRUE(game.child().read(Child::Clock::now() + std::chrono::seconds(30)));
    EXPECT_EQ(game.child().wait(), 0) << game.child().err();
}

} // namespace
