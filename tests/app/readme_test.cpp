// The README's examples run as written in a fresh checkout without touching the player's own
// save. Every command line of its fenced blocks (but the option synopsis, tagged `text`) is
// either run here or named below with the reason it is not. `./run ARGS` builds the release
// build and runs it with ARGS (but --web): here ARGS run against the build under test, from a
// folder that holds the checkout's content and tests, with the home and XDG folders in a temporary
// one.

#include "tests/app/child_process.hpp"
#include "tests/app/x_desktop.hpp"
#include "tests/app/x_display.hpp"
#include "tests/support/temp_dir.hpp"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::Child;
using testing_support::Display;
using testing_support::TempDir;
using Clock = Child::Clock;

const fs::path kCheckout = fs::path(RIFFHOUSE_CONTENT_DIR).parent_path();

// Lines that are not run, with why.
const std::map<std::string, std::string> kNotRun = {
    {"./test", "it is the run this test belongs to"},
    {"./run --web", "builds the browser version (minutes) and serves it until stopped"},
    {"./run --web --build-only", "builds the browser version (minutes): scripts/web/test"},
    {"cmake --preset release && cmake --build --preset release", "./run's own build step"},
    {"cmake --install build/release --prefix ~/.local", "install.into_a_prefix installs"},
    {"cpack --preset release", "scripts/check-package builds and checks the package"},
    {"scripts/check-package", "needs root, the network and minutes"},
    {"cp session.script.save.db /tmp/replay.db", "replays need a session recorded in the window"},
    {"./run --headless --seed 1 --save /tmp/replay.db --script session.script",
     "replays need a session recorded in the window (RecordReplay plays one)"},
    {"./run --video replay.mp4 --seed 1 --save /tmp/replay.db --script session.script",
     "replays need a session recorded in the window"},
};

struct Example {
    int line = 0;
    std::string command;
};

// The command lines of the fenced blocks, without their comments.
std::vector<Example> fencedCommands(const std::string& readme) {
    std::vector<Example> found;
    std::istringstream lines(readme);
    bool inBlock = false, synopsis = false;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.rfind("```", 0) == 0) {
            synopsis = !inBlock && line == "```text";
            inBlock = !inBlock;
            continue;
        }
        if (!inBlock || synopsis) continue;
        const auto comment = line.find(" #");
        if (comment != std::string::npos) line.erase(comment);
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty()) found.push_back({number, line});
    }
    return found;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> split;
    for (std::string word; in >> word;)
        split.push_back(word);
    return split;
}

// A fresh checkout's folder to run from, and a home of its own.
struct Place {
    TempDir dir;
    fs::path work = dir / "checkout";
    fs::path home = dir / "home";
    Place() {
        fs::create_directories(work);
        fs::create_directories(home);
        for (const char* part : {"content", "tests"})
            fs::create_directory_symlink(kCheckout / part, work / part);
    }
    // The program with `args`, run from the folder; `display` for the window.
    std::vector<std::string> command(const std::vector<std::string>& args,
                                     const std::string& display = {}) const {
        std::vector<std::string> full{"/usr/bin/env",
                                      "-C",
                                      work.string(),
                                      "-u",
                                      "XDG_DATA_HOME",
                                      "-u",
                                      "XDG_CONFIG_HOME",
                                      "-u",
                                      "SDL_VIDEODRIVER",
                                      "-u",
                                      "DISPLAY",
                                      "HOME=" + home.string(),
                                      "SDL_AUDIODRIVER=dummy",
                                      "ASAN_OPTIONS=detect_leaks=0"};
        if (!display.empty()) full.push_back("DISPLAY=" + display);
        full.push_back(RIFFHOUSE_BINARY);
        full.insert(full.end(), args.begin(), args.end());
        return full;
    }
    fs::path playersSave() const { return home / ".local/share/riffhouse/save.db"; }
};

bool opensTheWindow(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--headless" || a == "--script" || a == "--screenshot" || a == "--video")
            return false;
    return true;
}

TEST(Readme, EveryExampleRunsAsWrittenAndLeavesThePlayersSaveAlone) {
    const std::vector<Example> examples =
        fencedCommands(testing_support::readFile(kCheckout / "README.md"));
    ASSERT_FALSE(examples.empty());
    Place place;
    std::vector<std::vector<std::string>> windowed;
    int run = 0;
    for (const Example& example : examples) {
        SCOPED_TRACE("README.md:" + std::to_string(example.line) + ": " + example.command);
        const std::vector<std::string> args = words(example.command);
        if (kNotRun.contains(example.command)) continue;
        ASSERT_EQ(args.front(), "./run") << "neither run here nor named in kNotRun";
        const std::vector<std::string> given(args.begin() + 1, args.end());
        if (opensTheWindow(given)) {
            windowed.push_back(given);
            continue;
        }
        // The film example films twenty seconds at full size: on two busy cores a few minutes.
        Child done(place.command(given));
        ASSERT_TRUE(done.read(Clock::now() + std::chrono::minutes(10))) << "still running";
        EXPECT_EQ(done.wait(), 0) << done.err();
        ++run;
    }
    EXPECT_FALSE(fs::exists(place.playersSave())) << "a script played on the player's save";

    // The window's examples: played until the window shows, then closed as a desktop does.
    Display display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    for (const std::vector<std::string>& given : windowed) {
        testing_support::MappedWindows desktop(display.name());
        Child game(place.command(given, display.name()));
        const std::string id = desktop.first(30);
        if (id.empty()) game.read(Clock::now() + std::chrono::seconds(1));
        ASSERT_FALSE(id.empty()) << "no window: " << game.err();
        ASSERT_TRUE(testing_support::requestWindowClose(display.name(), id));
        ASSERT_TRUE(game.read(Clock::now() + std::chrono::seconds(10)));
        EXPECT_EQ(game.wait(), 0) << game.err();
        ++run;
    }
    if (!windowed.empty()) {
        EXPECT_TRUE(fs::exists(place.playersSave())) << "the game in the window is the player's";
    }
    EXPECT_GT(run, 0) << "the README's examples were not found";
}

} // namespace
