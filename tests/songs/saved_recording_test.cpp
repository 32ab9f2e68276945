// A song being recorded is kept in the save and goes on at the next start; a kept song the
// game cannot go on with (damaged, or from a tuning with fewer songs) is dropped with one line.

#include "app/game_session.hpp"
#include "core/components/songs.hpp"
#include "core/ecs_startup.hpp"
#include "core/tuning_loader.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// One row holds the values written to the save and the outcome expected; resumed picks which half
// of the checks below runs.
struct Saved {
    const char* name;
    int song;
    float progress;
    float charge;
    int phase;
    bool resumed;
};

TEST(SavedRecording, AKeptSongGoesOnAndADamagedOneIsDroppedWithOneLine) {
    // Only the first row can go on. Each of the others spoils a single value, so a drop can be put
    // down to that value alone.
    const Saved cases[] = {
        {"a song half recorded, boosting", 1, 8, 1.1f, 1, true},
        {"a song the tuning does not have", 99, 8, 0, 0, false},
        {"progress below none", 1, -3, 0, 0, false},
        {"a boost bar far past full", 1, 8, 40, 0, false},
        {"a boost phase that does not exist", 1, 8, 0, 7, false},
    };
    const core::Tuning tuning =
        core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");
    for (const Saved& c : cases) {
        SCOPED_TRACE(c.name);
        // A database per case, so that nothing kept by one row is there for the next.
        auto store = platform::SqliteSaveStore::open(":memory:", nullptr);
        platform::RecordingAnalytics analytics;
        store->saveBool("isFirst", false);
        store->saveInt("recSong", c.song);
        store->saveFloat("recProgress", c.progress);
        store->saveFloat("recCharge", c.charge);
        // The first row keeps 3 seconds of boost. One frame of 1/60 s takes that to about 2.98,
        // which is why the check below asks for more than 2.9.
        store->saveFloat("recBoostTime", c.phase == 1 ? 3.0f : 0.0f);
        store->saveInt("recPhase", c.phase);
        // The capture begins before the session is built, so a line written while loading counts
        // as well as one from the first frame.
        testing::internal::CaptureStderr();
        app::GameSession game(tuning, app::SessionServices{*store, analytics}, 1);
        game.frame(1.0f / 60.0f);
        const std::string said = testing::internal::GetCapturedStderr();

        ecs::World& world = *game.world();
        ASSERT_EQ(world.filter<ecs::Inc<core::RecordData>>().count(), c.resumed ? 1u : 0u);
        if (c.resumed) {
            for (ecs::Entity e : world.each<ecs::Inc<core::RecordData>>()) {
                const auto& r = world.get<core::RecordData>(e);
                EXPECT_EQ(r.songLevel, c.song);
                EXPECT_GT(r.progress, c.progress);
                EXPECT_GT(r.time, 2.9f) << "the boost goes on with what was left of it";
                EXPECT_TRUE(world.has<core::BoostTag>(e));
            }
            EXPECT_EQ(said, "");
        } else {
            // The fallback is 0, so -1 can only be a value that was written to the save.
            EXPECT_EQ(store->loadInt("recSong", 0), -1) << "forgotten";
            EXPECT_NE(said.find("cannot go on"), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
        game.shutdown();
    }
}

} // namespace
