#include "app/dump.hpp"
#include "app/game_session.hpp"
#include "core/components/band.hpp"
#include "core/tuning_loader.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "tests/support/temp_dir.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A game an hour into its first run (Music Club, five members), saved by the game as it was
// before fans, songs and cash outgrew 32 bits. The values are what that game read from it.
const fs::path kAnHourIn = fs::path(RIFFHOUSE_TESTS_DIR) / "locations" / "saves" / "an_hour_in.db";

struct OldSave : ::testing::Test {
    testing_support::TempDir dir;
    fs::path save = dir.path() / "save.db";
    platform::RecordingAnalytics analytics;
    core::Tuning tuning = core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");

    OldSave() { fs::copy_file(kAnHourIn, save); }

    // Starts the game on the save, checks what it holds, and quits it (saving on the way).
    void expectEveryValue() {
        auto store = platform::SqliteSaveStore::open(save, nullptr);
        app::GameSession game(tuning, app::SessionServices{*store, analytics}, 1);
        game.frame(1.0f / 60.0f);
        const core::Services& s = game.services();
        EXPECT_EQ(s.progress.fans, 195319);
        EXPECT_EQ(s.progress.cash, 16155860.0);
        EXPECT_EQ(s.progress.popularity, 1.9399995803833008); // the float it was saved as
        EXPECT_EQ(s.progress.sceneNumber, 2);
        EXPECT_EQ(s.progress.levelNumber, 2);
        EXPECT_EQ(s.progress.locationItemsLevels, (std::vector<int>{6, 3, 3, 3, 0, 1, 0, 0}));
        EXPECT_EQ(store->loadCount("songs", -1), 329);
        // Saved before tours: the first tour, no bonus, nothing to cheer.
        EXPECT_EQ(s.progress.tour.number, 1);
        EXPECT_EQ(s.progress.tour.bonus, 1.0);
        EXPECT_EQ(s.progress.tour.pastFans, 0);
        EXPECT_FALSE(s.progress.tour.justStarted);
        const nlohmann::json dumped = app::dumpState(game);
        EXPECT_EQ(dumped["tour"], 1);
        EXPECT_EQ(dumped["tourBonus"], 1.0);
        std::vector<std::vector<int>> instrum;
        std::vector<std::vector<int>> style;
        int hired = 0;
        ecs::World& world = *game.world();
        for (ecs::Entity e : world.each<ecs::Inc<core::PlayerData>>()) {
            const core::PlayerData& p = world.get<core::PlayerData>(e);
            hired += world.has<core::ActiveTag>(e) ? 1 : 0;
            instrum.push_back(p.instrumLevel);
            style.push_back(p.styleLevel);
        }
        EXPECT_EQ(hired, 6); // five members and the premium one
        EXPECT_EQ(instrum[0], (std::vector<int>{3, 3, 3}));
        EXPECT_EQ(instrum[3], (std::vector<int>{3, 3, 1}));
        EXPECT_EQ(style[1], (std::vector<int>{3, 2, 0}));
        game.services().saves.SavePoints();
        game.shutdown();
    }
};

// Every value reads as it was, and again after the game saved it in its own way.
TEST_F(OldSave, AGameSavedBeforeCountersGrewLoadsWithEveryValueItHad) {
    expectEveryValue();
    expectEveryValue();
}

} // namespace
