/*
 * Checks the world tour across a restart of the game. Each session is built on a store that the
 * fixture owns, so what one session saves is what the next one loads. A test writes a save, starts
 * a session, asks for the tour, drops the session and reads the progress of a new one.
 */
#include "app/game_session.hpp"
#include "core/components/locations.hpp"
#include "core/tuning_loader.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

struct WorldTour : ::testing::Test {
    // SQLite keeps a ":memory:" database only while its connection is open, so each test begins
    // with an empty store that still outlasts the sessions made on it.
    std::unique_ptr<platform::SqliteSaveStore> store =
        platform::SqliteSaveStore::open(":memory:", nullptr);
    platform::RecordingAnalytics analytics;
    core::Tuning tuning = core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");
    // Index of the last venue: with five configured levels this is 4.
    int last = static_cast<int>(tuning.config.levelsConfigs.size()) - 1;

    std::unique_ptr<app::GameSession> start() {
        auto game =
            std::make_unique<app::GameSession>(tuning, app::SessionServices{*store, analytics}, 1);
        // Runs one frame before handing the session over, so callers look at a game whose first
        // frame is done.
        game->frame(1.0f / 60.0f);
        return game;
    }
    void setOut(app::GameSession& game) {
        ecs::World& world = *game.world();
        world.add<core::WorldTourTag>(world.newEntity());
        // The tag is only a request; this frame lets the session act on it.
        game.frame(1.0f / 60.0f);
    }
};

// Whatever the old run saves after the player confirmed (an income tick, its shutdown), the
// next game starts the tour.
TEST_F(WorldTour, TheTourStartsFromTheSaveWhateverTheOldRunSavedLast) {
    store->saveBool("isFirst", false);
    store->saveInt("scene", last);
    store->saveInt("level", last);
    store->saveCount("funs", 200'000'000);
    auto game = start();
    setOut(*game);
    ASSERT_TRUE(game->restartDue());
    game->services().saves.SavePoints();
    game->frame(1.0f / 60.0f);
    // Ends the old session before the next one is made, so anything it saves on shutdown is
    // already in the store when the new one loads.
    game.reset();

    game = start();
    EXPECT_FALSE(game->restartDue());
    const core::Progress& s = game->services().progress;
    // Tours count from 1, as the test below shows, so the first one taken gives 2. Fans, venue and
    // cash are back at their starting values while the bonus is kept.
    EXPECT_EQ(s.tour.number, 2);
    EXPECT_GT(s.tour.bonus, 1.9);
    EXPECT_EQ(s.fans, 0);
    EXPECT_EQ(s.sceneNumber, 0);
    EXPECT_EQ(s.cash, tuning.config.cashStartCount);
}

TEST_F(WorldTour, NoTourStartsBeforeTheLastVenue) {
    store->saveBool("isFirst", false);
    store->saveInt("scene", last - 1);
    store->saveInt("level", last - 1);
    auto game = start();
    setOut(*game);
    EXPECT_FALSE(game->restartDue());
    game.reset();
    // A second session on the same store shows that the refused request left nothing behind in the
    // save either.
    EXPECT_EQ(start()->services().progress.tour.number, 1);
}

} // namespace
