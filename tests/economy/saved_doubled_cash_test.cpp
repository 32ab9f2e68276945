// A doubled period and its cool-down kept in the save go on at the next start; a saved time
// the game can never have is kept to the range with one line.

#include "app/game_session.hpp"
#include "core/components/economy.hpp"
#include "core/ecs_startup.hpp"
#include "core/tuning_loader.hpp"
#include "core/ui_objects.hpp"
#include "economy/play_menu.hpp"
#include "economy/x2_cash_button.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// The index into the table changes nothing in the set-up: each row gets its own in-memory store
// and session, so no timer from one row can reach the next.
TEST(SavedDoubledCash, GoesOnAtTheNextStartAndAnImpossibleTimeIsKeptToItsRange) {
    struct Case {
        const char* name;
        int left;
        int cool;
        bool free;
        const char* state;
        float remaining;
        bool warned;
    };
    // The last two rows hold the range at both ends: -5 seconds left counts as no period at all,
    // and 99999 seconds of cool-down is cut to 1200.
    const Case cases[] = {
        {"a watched period", 90, 0, false, "doubled", 90, false},
        {"the cool-down after a free period", 0, 200, true, "cooldown", 200, false},
        {"a period below none", -5, 0, false, "normal", 0, true},
        {"a cool-down past the longest", 0, 99999, false, "cooldown", 1200, true},
    };
    const core::Tuning tuning =
        core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = platform::SqliteSaveStore::open(":memory:", nullptr);
        platform::RecordingAnalytics analytics;
        // The save is filled before the session is built, so the session meets these values as if
        // an earlier run had left them.
        store->saveBool("isFirst", false);
        store->saveInt("x2Left", c.left);
        store->saveInt("x2CoolLeft", c.cool);
        store->saveBool("x2Free", c.free);
        // Capturing starts ahead of the constructor, so a warning printed while loading is counted
        // too. GoogleTest allows one stderr capture at a time, so each pass must end its own.
        testing::internal::CaptureStderr();
        app::GameSession game(tuning, app::SessionServices{*store, analytics}, 1);
        game.frame(1.0f / 60.0f);
        const std::string said = testing::internal::GetCapturedStderr();

        ecs::World& world = *game.world();
        std::string state = "normal";
        float remaining = 0;
        // The state is told by which timer the play view carries. With neither, "normal" and 0
        // stand, as the -5 row expects.
        for (ecs::Entity v : world.each<ecs::Inc<core::PlayViewData>>()) {
            if (world.has<core::Timer<core::X2Data>>(v)) {
                state = "doubled";
                remaining = world.get<core::Timer<core::X2Data>>(v).delay;
            } else if (world.has<core::Timer<core::X2FreeData>>(v)) {
                state = "cooldown";
                remaining = world.get<core::Timer<core::X2FreeData>>(v).delay;
            }
        }
        EXPECT_EQ(state, c.state);
        // The tolerance leaves room for the frame already played: 90 may read about 89.98 after
        // 1/60 s.
        EXPECT_NEAR(remaining, c.remaining, 0.1);
        const game::X2CashButton& x2 = *game.mainScene().ui->playMenu->x2Button;
        EXPECT_EQ(x2.freeHolder->activeSelf(), c.free);
        EXPECT_EQ(x2.button->interactable, state != "cooldown");
        // Rows without a warning must print nothing at all.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.warned ? 1 : 0) << said;
        if (c.warned) {
            EXPECT_NE(said.find("\"x2"), std::string::npos) << said;
        }
        game.shutdown();
    }
}

} // namespace
