// However the game driven through `--script -` ends (its commands say quit, its input ends,
// nobody reads its answers any more, a signal from outside, a crash), what it had handed to
// the save store is on the disk: the income of the last frames, not only the steps, which
// are committed at once anyway.

#include "platform/sqlite/sqlite_save_store.hpp"
#include "tests/app/child_process.hpp"
#include "tests/support/temp_dir.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using testing_support::Child;
using testing_support::ChildLimits;
using testing_support::TempDir;

struct Ending {
    const char* name;
    void (*end)(Child&);
    int status;
    bool ignoringHangUps = false; // started as nohup starts it
};

void signalled(Child& game, int number) {
    game.sendSignal(number);
}

const std::vector<Ending> kEndings{
    {"quit", [](Child& game) { game.send("quit\n"); }, 0},
    {"the end of the input", [](Child& game) { game.closeInput(); }, 0},
    {"nobody reads the answers",
     [](Child& game) {
         game.closeOutput();
         game.send("frames 1\n"); // its answer cannot be written
     },
     0},
    {"TERM", [](Child& game) { signalled(game, SIGTERM); }, 128 + SIGTERM},
    {"INT", [](Child& game) { signalled(game, SIGINT); }, 128 + SIGINT},
    {"HUP", [](Child& game) { signalled(game, SIGHUP); }, 128 + SIGHUP},
    {"QUIT", [](Child& game) { signalled(game, SIGQUIT); }, 128 + SIGQUIT},
    {"a crash (ABRT)", [](Child& game) { signalled(game, SIGABRT); }, 128 + SIGABRT},
    {"HUP, started ignoring it, then quit",
     [](Child& game) {
         signalled(game, SIGHUP);
         game.send("frames 1\nquit\n");
     },
     0, true},
};

std::vector<std::string> arguments(const std::string& save, bool ignoringHangUps) {
    std::vector<std::string> args{RIFFHOUSE_BINARY, "--headless", "--skip-tutorial", "--save", save,
                                  "--script",       "-"};
    if (ignoringHangUps)
        args.insert(args.begin(), {"/bin/sh", "-c", "trap '' HUP; exec \"$0\" \"$@\""});
    return args;
}

TEST(ExitPaths, EveryWayTheGameEndsLeavesWhatItHandedOverOnTheDisk) {
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.name);
        const TempDir dir;
        const std::string save = (dir / "save.db").string();
        ChildLimits limits;
        limits.input = true;
        Child game(arguments(save, ending.ignoringHangUps), limits);
        // A song, then half a minute of income: every tick saves the cash, and the last ones
        // wait for the next periodic commit when the game ends.
        game.send("wait 1\npress RecordButton\npress SongLevel0Create\nwait 13\n"
                  "press ResultsContinue\nwait 30\ndump\n");
        const auto until = Child::Clock::now() + std::chrono::seconds(30);
        std::optional<std::string> line;
        while ((line = game.readLine(until)) && line->front() != '{') {
            ASSERT_EQ(*line, "ok") << game.err();
        }
        ASSERT_TRUE(line) << "no dump: " << game.err();
        const double cash = nlohmann::json::parse(*line)["cash"].get<double>();
        ASSERT_GT(cash, 500.0) << "income was earned";

        ending.end(game);
        EXPECT_TRUE(game.read(Child::Clock::now() + std::chrono::seconds(30)));
        EXPECT_EQ(game.wait(), ending.status) << game.err();
        auto store = platform::SqliteSaveStore::open(save, nullptr);
        EXPECT_EQ(store->loadDouble("cash", 0), cash);
    }
}

// With nobody reading its standard error a warning is lost, but the game goes on.
TEST(ExitPaths, AWarningNobodyCanReadDoesNotEndTheGame) {
    const TempDir dir;
    const std::string save = (dir / "save.db").string();
    platform::SqliteSaveStore::open(save, nullptr)->saveInt("cash", 12); // read as another type
    ChildLimits limits;
    limits.input = true;
    limits.unreadErrors = true;
    Child game(arguments(save, false), limits);
    game.send("frames 2\nquit\n");
    EXPECT_TRUE(game.read(Child::Clock::now() + std::chrono::seconds(30)));
    EXPECT_EQ(game.wait(), 0);
    EXPECT_EQ(game.out(), "ok\nok\n");
}

} // namespace
