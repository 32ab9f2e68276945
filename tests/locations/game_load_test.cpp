/*
 * Runs whole game sessions over one in-memory save store and checks what the loaded game shows:
 * who is hired, which looks are on, what stands in the venue and when the music plays. Each start
 * ends the running session, builds a new one on the same store and plays one frame. A test can
 * therefore save through one session's services, start again and see what the next session makes
 * of it. The checks read both the entities and the stage objects.
 */
#include "app/game_session.hpp"
#include "band/items_list.hpp"
#include "band/player.hpp"
#include "core/components/band.hpp"
#include "core/components/rewards.hpp"
#include "core/ecs_startup.hpp"
#include "core/tuning_loader.hpp"
#include "core/ui_objects.hpp"
#include "locations/location_item_pos.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "ui/audio_handler.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using core::PlayerType;

// Whole games on one save store, started as the program starts them.
struct GameLoad : ::testing::Test {
    std::unique_ptr<platform::SqliteSaveStore> store =
        platform::SqliteSaveStore::open(":memory:", nullptr);
    platform::RecordingAnalytics analytics;
    core::Tuning tuning = core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");
    // Declared last so that it is destroyed first, while the store, analytics and tuning it was
    // built from still exist.
    std::unique_ptr<app::GameSession> game;

    GameLoad() {
        // These two values fix the sums of the tests below, whatever the shipped tuning says:
        // levels 0 and 1 show look 0, levels 2 and 3 look 1, and level 4, the highest, look 2.
        // They must be set before start().
        tuning.config.itemViewChangeLevel = 2;
        tuning.config.itemLevelMax = 4;
        store->saveBool("isFirst", false); // no tutorial: the first bonus box is armed
    }

    void start() {
        // The old session is shut down and destroyed before the new one is made. Assigning
        // directly would build the second session while the first was still alive on the same
        // store.
        if (game) game->shutdown();
        game.reset();
        game =
            std::make_unique<app::GameSession>(tuning, app::SessionServices{*store, analytics}, 1);
        game->frame(1.0f / 60.0f);
    }

    ecs::World& world() { return *game->world(); }
    const core::SceneObjects& stage() { return *game->mainScene().stage; }
    game::Player& member(PlayerType type) {
        // The stage keeps its players in the order of the type numbers, so a type's number is its
        // index here.
        return *stage().players[static_cast<std::size_t>(core::number(type))];
    }
    // Returns kNoEntity when no member has this type, so callers must ask for a type the game
    // creates.
    ecs::Entity entityOf(PlayerType type) {
        for (ecs::Entity e : world().each<ecs::Inc<core::PlayerData>>())
            if (world().get<core::PlayerData>(e).playerType == type) return e;
        return ecs::kNoEntity;
    }
    // Which looks of an item list are shown.
    std::vector<bool> looks(const game::ItemsList& list) {
        std::vector<bool> shown;
        for (const auto& view : list.itemsViews)
            shown.push_back(view->activeSelf());
        return shown;
    }
    // An empty string means that nothing stands in the slot; otherwise it is the name of the first
    // model there.
    std::string decoration(std::size_t slot) {
        const engine::Object& position = *stage().locationItemsPoses[slot]->itemPosition;
        return position.childCount() ? position.child(0).name() : "";
    }
};

TEST_F(GameLoad, ANewGameStartsWithTheFirstMemberAloneAndAnEmptyVenue) {
    start();
    // Every player on the stage has an entity, hired or not. ActiveTag is what tells the hired
    // ones apart, hence the two counts.
    ASSERT_EQ(world().filter<ecs::Inc<core::PlayerData>>().count(), stage().players.size());
    const auto hired = world().filter<ecs::Inc<core::PlayerData, core::ActiveTag>>().count();
    EXPECT_EQ(hired, 1u);
    EXPECT_TRUE(world().has<core::ActiveTag>(entityOf(PlayerType::GuitarPlayer)));
    EXPECT_TRUE(member(PlayerType::GuitarPlayer).object().activeSelf());
    EXPECT_FALSE(member(PlayerType::PianoPlayer).object().activeSelf());
    EXPECT_TRUE(world().has<core::PremiumPlayerTag>(entityOf(PlayerType::PremiumChar01)));
    EXPECT_FALSE(world().has<core::PremiumPlayerTag>(entityOf(PlayerType::DancerThird)));
    for (std::size_t slot = 0; slot < stage().locationItemsPoses.size(); ++slot)
        EXPECT_EQ(decoration(slot), "") << "slot " << slot;

    // Without this count the loop below would pass even with no armed box, as it would have
    // nothing to check.
    ASSERT_EQ(world().filter<ecs::Inc<core::Timer<core::BonusTag>>>().count(), 1u);
    for (ecs::Entity e : world().each<ecs::Inc<core::Timer<core::BonusTag>>>()) {
        // The first box of a game; the first frame has counted down since.
        const float armed = world().get<core::Timer<core::BonusTag>>(e).delay + 1.0f / 60.0f;
        EXPECT_NEAR(armed, static_cast<float>(tuning.config.bonusFirstDelay), 1e-4);
    }
}

TEST_F(GameLoad, ARestartRestoresTheBandItsLooksAndTheDecorations) {
    start();
    // This reference belongs to the first session, so everything must be written through it before
    // the next start() destroys that session.
    core::Services& s = game->services();
    // Piano: level 4 is stage 2; level 3 sits inside stage 1 and shows it, as play did; level 6
    // is past itemLevelMax (4) and loads as 4, the last look.
    s.saves.SavePlayer(1, {0, 0, 0}, {4, 3, 6}, true);
    // A premium member has no items, so both level lists are empty and only the hired flag
    // matters.
    s.saves.SavePlayer(6, {}, {}, true);
    // Stage 1 of slot 0; slot 1 past itemLevelMax loads at its last stage.
    s.progress.locationItemsLevels[0] = 3;
    s.progress.locationItemsLevels[1] = 9;
    s.saves.SaveLocation();

    start();
    const ecs::Entity piano = entityOf(PlayerType::PianoPlayer);
    EXPECT_TRUE(world().has<core::ActiveTag>(piano));
    EXPECT_EQ(world().get<core::PlayerData>(piano).instrumLevel, (std::vector<int>{4, 3, 4}));
    EXPECT_TRUE(member(PlayerType::PianoPlayer).object().activeSelf());
    EXPECT_TRUE(world().has<core::ActiveTag>(entityOf(PlayerType::PremiumChar01)));
    EXPECT_FALSE(member(PlayerType::DJMixerPlayer).object().activeSelf());

    const auto& instrum = member(PlayerType::PianoPlayer).instrum;
    EXPECT_EQ(looks(*instrum[0]), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(looks(*instrum[1]), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(looks(*instrum[2]), (std::vector<bool>{false, false, true}));

    // Level 3 gives stage 3 / 2 = 1. Level 9 is first held at 4 and gives stage 4 / 2 = 2. Slot 2
    // was never given a level and stays empty.
    EXPECT_EQ(decoration(0), game::LocationItemPos::modelName(0, 1));
    EXPECT_EQ(decoration(1), game::LocationItemPos::modelName(1, 2));
    EXPECT_EQ(decoration(2), "");
}

TEST_F(GameLoad, TheMusicStartsAfterASecondAndEveryButtonClicks) {
    start();
    engine::AudioSource& music = *game->startup().gameData().sound->audioSorce;
    // With the frame from start() this makes 56 frames, about 0.93 s, just short of the second.
    // The ten after it bring the total to 66 frames, or 1.1 s.
    for (int i = 0; i < 55; ++i)
        game->frame(1.0f / 60.0f);
    EXPECT_FALSE(music.playing());
    for (int i = 0; i < 10; ++i)
        game->frame(1.0f / 60.0f);
    EXPECT_TRUE(music.playing());
    EXPECT_EQ(music.clip, tuning.config.mainBackgroundMusic);

    // Clears whatever one-shots came before, so the comparison below sees the click alone.
    music.takeOneShots();
    auto* button = game->scene().find("ShopBandButton")->get<engine::Button>();
    // The press is only queued here; the next frame delivers it.
    game->scene().queuePress(*button);
    game->frame(1.0f / 60.0f);
    EXPECT_EQ(music.takeOneShots(), std::vector<std::string>{tuning.config.clickSound});
    EXPECT_TRUE(music.playing());
}

} // namespace
