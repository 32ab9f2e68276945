// A game in the window that cannot start says why in a box as well as on the terminal (a
// player who started it from a menu sees no terminal); without a display it says so on the
// terminal and stops rather than play where nobody can see it.

#include "platform/sqlite/sqlite_save_store.hpp"
#include "tests/app/child_process.hpp"
#include "tests/app/x_desktop.hpp"
#include "tests/app/x_display.hpp"
#include "tests/support/temp_dir.hpp"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::Child;
using testing_support::Display;
using testing_support::TempDir;
using Clock = Child::Clock;

struct Refusal {
    const char* name;
    // Makes the start fail; returns what keeps it failing (a lock held) and the extra options.
    std::function<std::shared_ptr<void>(const TempDir&, std::vector<std::string>&)> arrange;
    const char* said;
};

const Refusal kRefusals[] = {
    {"SaveInUse",
     [](const TempDir& dir, std::vector<std::string>&) -> std::shared_ptr<void> {
         return platform::SqliteSaveStore::open(dir / "save.db", nullptr);
     },
     "in use"},
    {"DamagedTuning",
     [](const TempDir& dir, std::vector<std::string>& args) -> std::shared_ptr<void> {
         testing_support::writeFile(dir / "tuning.json", "{\"levels\": [");
         args.insert(args.end(), {"--tuning", (dir / "tuning.json").string()});
         return nullptr;
     },
     "tuning.json"},
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class StartRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(StartRefusal, IsSaidInABoxAndOnTheTerminal) {
    TempDir dir;
    Display display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    std::vector<std::string> args = testing_support::gameOnDisplay(display.name(), dir.path());
    const auto held = GetParam().arrange(dir, args);
    // The box is the one window the program maps (xdotool cannot read its UTF-8 title).
    testing_support::MappedWindows desktop(display.name());
    ASSERT_TRUE(desktop.watching());
    Child game(args);
    const std::string box = desktop.first(20);
    ASSERT_FALSE(box.empty()) << "no box: " << game.err();
    EXPECT_FALSE(game.read(Clock::now() + std::chrono::milliseconds(300)))
        << "the box must wait for the player: " << game.err();
    ASSERT_TRUE(testing_support::requestWindowClose(display.name(), box));
    ASSERT_TRUE(game.read(Clock::now() + std::chrono::seconds(10))) << "the box did not close";
    EXPECT_EQ(game.wait(), 2);
    EXPECT_NE(game.err().find(GetParam().said), std::string::npos) << game.err();
}

INSTANTIATE_TEST_SUITE_P(Causes, StartRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(StartRefusal, WithoutADisplayTheWindowSaysSoAndStops) {
    TempDir dir;
    Child game({"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0",
                RIFFHOUSE_BINARY, "--save", (dir / "save.db").string(), "--preferences",
                (dir / "preferences.json").string()});
    ASSERT_TRUE(game.read(Clock::now() + std::chrono::seconds(20)))
        << "plays on where nobody can see it";
    EXPECT_EQ(game.wait(), 2);
    EXPECT_NE(game.err().find("riffhouse: no display found"), std::string::npos) << game.err();
}

} // namespace
