#include "app/control_list.hpp"
#include "app/game_session.hpp"
#include "core/tuning_loader.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {

// Scripts and tests press controls by name: every pressable control, rows made at start
// included, must be told apart by its name alone.
TEST(ControlNames, EveryControlOfTheStartedGameHasItsOwnName) {
    const auto store = platform::SqliteSaveStore::open(":memory:", nullptr);
    platform::RecordingAnalytics analytics;
    const core::Tuning tuning =
        core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");
    app::GameSession game(tuning, {*store, analytics}, 1);
    game.frame(1.0f / 60.0f);

    std::map<std::string, int> seen;
    for (const app::Control& control : app::pressableControls(game.scene()))
        ++seen[control.name];
    for (const auto& [name, count] : seen)
        EXPECT_EQ(count, 1) << name;
    for (const char* shopControl :
         {"ShopBandButton", "ShopDecorButton", "ShopBandClose", "ShopLocationClose", "ShopItemBack",
          "ShopInstrumTab", "ShopStyleTab"})
        EXPECT_EQ(seen.count(shopControl), 1u) << shopControl;
}

} // namespace
