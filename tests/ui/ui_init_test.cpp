/*
 * Runs the menu's init system on the built main scene and checks what it takes from the save and
 * what it adds to the world. Each test writes its saved values first, then calls init(), then
 * reads the progress, the scene and the single components the system created.
 */
#include "core/components/rewards.hpp"
#include "core/components/shop.hpp"
#include "core/components/songs.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning_loader.hpp"
#include "core/ui_objects.hpp"
#include "scene/main_scene.hpp"
#include "tests/support/small_game.hpp"
#include "ui/shop_menu.hpp"
#include "ui/ui_init_system.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The menu set-up alone, on the real scene and a prepared save.
struct MenuSetUp : ::testing::Test, testing_support::SmallGame {
    MenuSetUp()
        : SmallGame(testing_support::freshStore(),
                    core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json")) {}
    // Initialised after the SmallGame base, whose scene and tuning it uses, so the stage exists
    // before a test body starts.
    game::MainScene built = game::buildMainScene(scene, tuning);

    // The system reads the save and the scene objects while it initialises, so the shared data
    // must be filled in first, and anything a test puts in the store must be there before this
    // call.
    void init() {
        data.ui = built.ui;
        data.scene = built.stage;
        initSystems.add<game::UIInitSystem>();
        initSystems.init();
    }

    // Expects one entity with T and returns its component. A wrong count fails the test without
    // stopping it, so with none present the caller still gets a valid reference, to a default T.
    template <class T> const T& only() {
        EXPECT_EQ(world.filter<ecs::Inc<T>>().count(), 1u);
        for (ecs::Entity e : world.each<ecs::Inc<T>>())
            return world.get<T>(e);
        static const T none{};
        return none;
    }
};

TEST_F(MenuSetUp, LoadsTheSavedProgressAndShowsTheStage) {
    store->saveFloat("cash", 1234.5f);
    store->saveInt("funs", 99);
    store->saveInt("scene", 1);
    store->saveInt("level", 1);
    store->saveIntArray("itemLevel", {2, 1});
    // The stage is built hidden; seeing this first proves that init is what shows it.
    EXPECT_FALSE(built.stage->object().activeSelf());
    init();
    EXPECT_TRUE(built.stage->object().activeSelf());
    EXPECT_EQ(services.saves.VenueCount(), static_cast<int>(tuning.config.levelsConfigs.size()));
    EXPECT_FLOAT_EQ(services.progress.cash, 1234.5f);
    EXPECT_EQ(services.progress.fans, 99);
    EXPECT_FLOAT_EQ(services.progress.popularity, 1.0f);
    EXPECT_EQ(services.progress.sceneNumber, 1);
    EXPECT_EQ(services.progress.locationName, tuning.config.levelsConfigs[1].levelName);
    // The saved array has two levels, but the loaded list has one entry for each item place on the
    // stage. The size is asserted before the first entry is read.
    ASSERT_EQ(services.progress.locationItemsLevels.size(), built.stage->locationItemsPoses.size());
    EXPECT_EQ(services.progress.locationItemsLevels[0], 2);
}

TEST_F(MenuSetUp, ANewGameGetsTheStartingCash) {
    init();
    EXPECT_FLOAT_EQ(services.progress.cash, tuning.config.cashStartCount);
    EXPECT_EQ(services.progress.fans, 0);
}

TEST_F(MenuSetUp, CreatesTheShopViewAndTheStartRequests) {
    // Only this one ad switch is saved; the other has no saved value and must come out as enabled.
    store->saveBool("adsOther", false);
    init();
    const game::ShopMenu& shop = *built.ui->shopMenu;
    EXPECT_EQ(shop.world, &world);
    const auto& view = only<core::ShopViewData>();
    EXPECT_EQ(view.bandPage.get(), shop.bandPage.get());
    EXPECT_EQ(view.itemPage.get(), shop.instrumPage.get());
    EXPECT_EQ(view.styleContent.get(), shop.styleContent.get());
    EXPECT_EQ(view.locationContent.get(), shop.locationContent.get());
    EXPECT_EQ(view.playerMenuStates.size(), shop.playerMenuStates.size());
    EXPECT_EQ(only<core::UpdatePopData>().points, 0);
    EXPECT_TRUE(only<core::AdsEnableData>().isAdsPartEnabled);
    EXPECT_FALSE(only<core::AdsEnableData>().isAdsOtherEnabled);
}

} // namespace
