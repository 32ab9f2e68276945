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
// Every member hired, the premium ones too, one venue on (saves/whole_band.script made it),
// saved while Wallpaper and Enviroment still took the numbers after the last member.
const fs::path kWholeBand = fs::path(RIFFHOUSE_TESTS_DIR) / "locations" / "saves" / "whole_band.db";

// A copy of a saved game in a folder of its own, played with the shipped tuning.
struct SavedGame : ::testing::Test {
    testing_support::TempDir dir;
    fs::path save = dir.path() / "save.db";
    platform::RecordingAnalytics analytics;
    core::Tuning tuning = core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");

    explicit SavedGame(const fs::path& file) { fs::copy_file(file, save); }
};

struct OldSave : SavedGame {
    OldSave() : SavedGame(kAnHourIn) {}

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

struct WholeBandSave : SavedGame {
    WholeBandSave() : SavedGame(kWholeBand) {}

    void expectEveryValue() {
        auto store = platform::SqliteSaveStore::open(save, nullptr);
        app::GameSession game(tuning, app::SessionServices{*store, analytics}, 1);
        game.frame(1.0f / 60.0f);
        const core::Progress& p = game.services().progress;
        EXPECT_EQ(p.fans, 10'000'000);
        EXPECT_EQ(p.cash, 996165444903.0);
        EXPECT_EQ(p.popularity, 1.0199999995529652);
        EXPECT_EQ(p.sceneNumber, 1);
        EXPECT_EQ(p.levelNumber, 1);
        EXPECT_EQ(p.locationItemsLevels, (std::vector<int>{2, 1, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(p.songsLevel, 8);                                   // the stars of eight hires
        EXPECT_NEAR(p.stats.playedSeconds, 3.2333335019648075, 0.05); // and the frames played
        EXPECT_EQ(p.stats.cashEarned, 50'000'000.0);
        EXPECT_EQ(p.stats.fansEarned, 0);
        EXPECT_EQ(p.stats.bestSong, 0);
        EXPECT_EQ(p.stats.adsWatched, 0);
        EXPECT_EQ(p.lastSavedMinute, 29981887);
        EXPECT_EQ(p.tour.number, 1);

        const nlohmann::json dumped = app::dumpState(game);
        const std::vector<std::string> kinds = {"GuitarPlayer",  "PianoPlayer",  "DJMixerPlayer",
                                                "DancerFirst",   "DancerSecond", "DancerThird",
                                                "PremiumChar01", "PremiumChar02"};
        ASSERT_EQ(dumped["members"].size(), kinds.size());
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const nlohmann::json& member = dumped["members"][k];
            EXPECT_EQ(member["type"], kinds[k]) << k;
            EXPECT_EQ(member["active"], true) << k;
            const bool premium = k >= 6; // no items of their own
            const std::vector<int> none = premium ? std::vector<int>{} : std::vector<int>{0, 0, 0};
            const std::vector<int> instrum = k == 0 ? std::vector<int>{2, 1, 0} : none;
            const std::vector<int> style = k == 0 ? std::vector<int>{1, 0, 0} : none;
            EXPECT_EQ(member["instrumLevel"], instrum) << k;
            EXPECT_EQ(member["styleLevel"], style) << k;
        }
        EXPECT_EQ(dumped["tutorial"]["isFirst"], false);
        EXPECT_EQ(dumped["ads"]["partEnabled"], true);
        EXPECT_EQ(dumped["ads"]["enabled"], true);
        EXPECT_NEAR(dumped["bonus"]["due"].get<double>(), 95, 0.1);
        game.services().saves.SavePoints();
        game.shutdown();
    }
};

// Every member comes back under the kind it was saved as, with its levels, and so does
// everything else the save holds; again after the game saved it in its own way.
TEST_F(WholeBandSave, AGameWithEveryMemberLoadsWithEveryValueItHad) {
    expectEveryValue();
    expectEveryValue();
}

} // namespace
