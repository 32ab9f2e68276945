// The headless game killed with SIGKILL at random moments of play (income ticks, upgrades, venue
// moves) leaves a save that opens, holds in every key the value from before or after the step
// the kill fell into, and is never older than what the game had saved by its last printed dump:
// a step (a purchase, a release, a move) is never lost. The game starts again from it. Played
// at the clock's pace, a kill loses at most the last second of income.

#include "platform/sqlite/sqlite_save_store.hpp"
#include "tests/app/child_process.hpp"
#include "tests/app/progress_dump.hpp"
#include "tests/support/temp_dir.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = testing_support::Child::Clock;
using testing_support::Child;
using testing_support::dumpsIn;
using testing_support::Progress;
using testing_support::storedProgress;
using testing_support::TempDir;

// Every step changes at most one saved level and prints a dump once its saves are done: a dump
// is then the state the save must have reached, and the next dump the state it may reach.
std::string playScript() {
    std::string script = "dt 0.1\nframes 2\ndump\n"
                         "set fans 2000\nset cash 100000000\n"
                         "wait 11\ndump\n" // from the tenth income tick on, every tick saves
                         "press ShopBandButton\npress BandGuitarPlayer\npress MemberPanelButton\n";
    const auto step = [&](const std::string& press) {
        script += "press " + press + "\nwait 1.05\ndump\n"; // an income tick or more
    };
    for (int round = 0; round < 2; ++round)
        for (int item = 0; item < 3; ++item)
            step("InstrumUpgrade0_" + std::to_string(item));
    script += "press ShopStyleTab\n";
    for (int round = 0; round < 2; ++round)
        for (int item = 0; item < 3; ++item)
            step("StyleUpgrade0_" + std::to_string(item));
    script += "ad cancel\npress ShopItemBack\npress ShopBandClose\nwait 1\ndump\n"
              "press ShopDecorButton\n";
    for (int round = 0; round < 2; ++round)
        for (int item = 0; item < 2; ++item)
            step("DecorUpgrade" + std::to_string(item));
    script += "ad cancel\npress ShopLocationClose\nwait 1\nset fans 100000\ndump\n";
    for (int move = 0; move < 2; ++move) {
        script += "press LocationButton\n";
        step("NextLocationGo");
        script += "wait 2\ndump\n"; // until the move's panels are gone
    }
    return script;
}

template <class T>
void expectOldOrNew(const char* key, const T& stored, const T& old, const T& now) {
    EXPECT_TRUE(stored == old || stored == now) << key
                                                << " holds neither its value at the last dump "
                                                   "nor at the next";
}

// Every row of the file read with the type it was saved with: no warning, so no garbage.
void expectEveryKeyReadable(const fs::path& save) {
    std::vector<std::pair<std::string, std::string>> rows;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, type FROM save_values", -1, &select, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    while (sqlite3_step(select) == SQLITE_ROW) {
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                          reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);

    auto store = platform::SqliteSaveStore::open(save, nullptr);
    testing::internal::CaptureStderr();
    for (const auto& [key, type] : rows) {
        if (type == "bool") store->loadBool(key, false);
        if (type == "int") store->loadInt(key, 0);
        if (type == "float") {
            EXPECT_TRUE(std::isfinite(store->loadFloat(key, 0))) << key;
        }
        if (type == "int_array") store->loadIntArray(key, {});
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

struct PlayRun {
    int status = -1;
    std::vector<Progress> dumps;
    std::string err;
};

std::vector<std::string> gameArgs(const fs::path& save, const fs::path& script) {
    return {RIFFHOUSE_BINARY, "--headless",  "--skip-tutorial", "--seed",       "1",
            "--save",         save.string(), "--script",        script.string()};
}

PlayRun play(const fs::path& save, const fs::path& script, std::chrono::microseconds killAfter) {
    Child game(gameArgs(save, script));
    const bool ended = game.read(Clock::now() + killAfter);
    if (!ended) game.kill();
    game.read(Clock::now() + std::chrono::minutes(1));
    PlayRun run;
    run.status = game.wait();
    run.dumps = dumpsIn(game.out());
    run.err = game.err();
    return run;
}

TEST(CrashSafety, AGameKilledAtAnyMomentLeavesASaveItCanGoOnFrom) {
    const TempDir dir;
    const fs::path script = dir / "play.script";
    testing_support::writeFile(script, playScript());
    testing_support::writeFile(dir / "reopen.script", "frames 2\ndump\n");

    const auto start = Clock::now();
    const PlayRun whole = play(dir / "whole.db", script, std::chrono::minutes(1));
    const auto length = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::vector<Progress>& reference = whole.dumps;

    // One kill at a random moment of each slice of the game's run, so that every part of the
    // play (start, upgrades, ticks, the moves) is hit.
    constexpr int kKills = 8;
    std::mt19937 random{std::random_device{}()};
    for (int slice = 0; slice < kKills; ++slice) {
        std::uniform_int_distribution<long> within(slice * length.count() / kKills,
                                                   (slice + 1) * length.count() / kKills);
        const std::chrono::microseconds killAfter{within(random)};
        SCOPED_TRACE("killed after " + std::to_string(killAfter.count()) + " us of " +
                     std::to_string(length.count()));
        const fs::path save = dir / ("killed" + std::to_string(slice) + ".db");
        const PlayRun killed = play(save, script, killAfter);
        const std::size_t seen = killed.dumps.size();
        ASSERT_LE(seen, reference.size());
        for (std::size_t i = 0; i < seen; ++i)
            ASSERT_EQ(killed.dumps[i].frame, reference[i].frame) << "the same play";

        std::string notice;
        {
            auto store = platform::SqliteSaveStore::open(save, &notice);
            EXPECT_EQ(notice, "") << "the save is not damaged";
            const Progress stored = storedProgress(*store, reference.front());
            const Progress& old = reference[seen == 0 ? 0 : seen - 1];
            const Progress& now = reference[std::min(seen, reference.size() - 1)];
            expectOldOrNew("itemLevel", stored.itemLevel, old.itemLevel, now.itemLevel);
            expectOldOrNew("level", stored.level, old.level, now.level);
            expectOldOrNew("scene", stored.scene, old.scene, now.scene);
            expectOldOrNew("pop", stored.popularity, old.popularity, now.popularity);
            for (std::size_t m = 0; m < stored.instrum.size(); ++m) {
                expectOldOrNew("inst", stored.instrum[m], old.instrum[m], now.instrum[m]);
                expectOldOrNew("stl", stored.style[m], old.style[m], now.style[m]);
            }
            // Fans and cash are saved by the income ticks: a value the game held by then.
            const auto upToNow = reference.begin() + static_cast<long>(&now - reference.data()) + 1;
            EXPECT_TRUE(std::any_of(reference.begin(), upToNow,
                                    [&](const Progress& p) { return p.fans == stored.fans; }))
                << "funs " << stored.fans;
            double mostCash = 0;
            for (auto p = reference.begin(); p != upToNow; ++p)
                mostCash = std::max(mostCash, p->cash);
            EXPECT_GE(stored.cash, 0.0f);
            EXPECT_LE(stored.cash, mostCash);
        }
        expectEveryKeyReadable(save);

        // The game itself starts from the save, at exactly what it holds.
        Progress stored;
        {
            auto store = platform::SqliteSaveStore::open(save, nullptr);
            stored = storedProgress(*store, reference.front());
        }
        const testing_support::Finished reopened =
            testing_support::runChild(gameArgs(save, dir / "reopen.script"));
        ASSERT_EQ(reopened.status, 0) << reopened.err;
        EXPECT_EQ(reopened.err, "");
        const std::vector<Progress> resumedDumps = dumpsIn(reopened.out);
        ASSERT_EQ(resumedDumps.size(), 1u);
        const Progress& resumed = resumedDumps.front();
        EXPECT_EQ(resumed.itemLevel, stored.itemLevel);
        EXPECT_EQ(resumed.level, stored.level);
        EXPECT_EQ(resumed.scene, stored.scene);
        EXPECT_EQ(resumed.popularity, stored.popularity);
        EXPECT_EQ(resumed.fans, stored.fans);
        EXPECT_EQ(resumed.cash, stored.cash);
        EXPECT_EQ(resumed.instrum, stored.instrum);
        EXPECT_EQ(resumed.style, stored.style);
    }
}

// From the tenth income tick on, every tick saves cash; then the game plays at the clock's pace
// and prints its state ten times a second.
std::string incomeScript() {
    std::string script = "frames 2\nset fans 2000\nwait 11\ndump\npace real\n";
    for (int i = 0; i < 60; ++i)
        script += "wait 0.1\ndump\n";
    return script;
}

struct IncomeKill {
    std::chrono::milliseconds after{0}; // into the real-time play
    std::vector<Progress> dumps;
    Progress stored;
    int status = -1;
};

TEST(CrashSafety, AKillDuringPlayAtTheClocksPaceLosesAtMostOneSecondOfIncome) {
    const TempDir dir;
    const fs::path script = dir / "income.script";
    testing_support::writeFile(script, incomeScript());

    // Killed at random moments once the writer has settled into the game's pace (its first
    // commit of a tick may wait for the second that follows the fast start), several at once.
    constexpr int kKills = 4;
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> moment(1500, 5000);
    std::vector<IncomeKill> kills(kKills);
    std::vector<std::thread> players;
    for (int k = 0; k < kKills; ++k) {
        kills[k].after = std::chrono::milliseconds(moment(random));
        players.emplace_back([&, k] {
            IncomeKill& run = kills[k];
            const fs::path save = dir / ("income" + std::to_string(k) + ".db");
            Child game(gameArgs(save, script));
            // The dump printed just before the play at the clock's pace.
            if (!game.readLine(Clock::now() + std::chrono::minutes(1))) return;
            game.read(Clock::now() + run.after);
            game.kill();
            game.read(Clock::now() + std::chrono::minutes(1));
            run.status = game.wait();
            run.dumps = dumpsIn(game.out());
            auto store = platform::SqliteSaveStore::open(save, nullptr);
            run.stored = storedProgress(*store, Progress{});
        });
    }
    for (std::thread& t : players)
        t.join();

    for (const IncomeKill& run : kills) {
        SCOPED_TRACE("killed " + std::to_string(run.after.count()) + " ms into the play");
        ASSERT_EQ(run.status, 128 + SIGKILL) << "the game was still playing";
        ASSERT_GE(run.dumps.size(), 10u);
        const Progress& last = run.dumps.back();
        // One tick's income: the step between two of the dumps' cash values.
        double tick = 0;
        for (std::size_t i = 1; i < run.dumps.size(); ++i)
            tick = std::max(tick, run.dumps[i].cash - run.dumps[i - 1].cash);
        ASSERT_GT(tick, 0.0f);
        EXPECT_EQ(run.stored.fans, last.fans);
        // At most the last tick is lost; a tick after the last dump may be kept already.
        EXPECT_GE(run.stored.cash, last.cash - tick * 1.001f)
            << "lost " << (last.cash - run.stored.cash) / tick << " s of income";
        EXPECT_LE(run.stored.cash, last.cash + tick * 1.001f);
        const bool aValueTheGameHad =
            run.stored.cash == last.cash + tick ||
            std::any_of(run.dumps.begin(), run.dumps.end(),
                        [&](const Progress& p) { return p.cash == run.stored.cash; });
        EXPECT_TRUE(aValueTheGameHad) << run.stored.cash;
    }
}

} // namespace
