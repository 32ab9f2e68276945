/*
 * Checks what the shop menu leaves in the world and on its pages when it is opened, closed,
 * switched to a page or asked for an ad. The menu posts its requests as components on entities, so
 * the tests call it directly, run no systems, and count or read what was posted. ReadyTag on the
 * play view entity marks the shop as open.
 */
#include "core/components/band.hpp"
#include "core/components/economy.hpp"
#include "core/components/locations.hpp"
#include "core/components/rewards.hpp"
#include "core/components/shop.hpp"
#include "platform/ecs.hpp"
#include "ui/shop_menu.hpp"

#include <gtest/gtest.h>

namespace {

struct Shop : ::testing::Test {
    engine::Scene scene;
    ecs::World world;
    // Built from the scene above it, so the scene must stay declared first.
    game::ShopMenu& shop = scene.create("shop").add<game::ShopMenu>();
    ecs::Entity playView = world.newEntity();

    Shop() {
        world.add<core::PlayViewData>(playView);
        shop.world = &world;
        shop.bandPage = &scene.create("band");
        shop.locationPage = &scene.create("location");
        // Both pages start hidden, so a page found active later was opened by the menu call under
        // test.
        shop.bandPage->setActive(false);
        shop.locationPage->setActive(false);
    }

    template <class T> std::size_t count() { return world.filter<ecs::Inc<T>>().count(); }
};

TEST_F(Shop, OpeningMarksTheShopOpenOnceAndAsksForAvailability) {
    shop.Show();
    shop.Show();
    EXPECT_TRUE(world.has<core::ReadyTag>(playView));
    // The open mark is a single tag on one entity, but each Show posts its own request, so two
    // calls leave two.
    EXPECT_EQ(count<core::UpdateButtonsTag>(), 2u);
}

TEST_F(Shop, ClosingHidesNewcomersAndSchedulesTheStageEntrances) {
    shop.CloseMenu(); // without an opening first: harmless
    shop.Show();
    shop.CloseMenu();
    EXPECT_FALSE(world.has<core::ReadyTag>(playView));
    // The close without an opening posts its tag as well, hence two for the two calls.
    EXPECT_EQ(count<core::CloseShopTag>(), 2u);
    for (ecs::Entity e : world.each<ecs::Inc<core::Timer<core::AddItemTag>>>()) {
        const auto& timer = world.get<core::Timer<core::AddItemTag>>(e);
        EXPECT_FLOAT_EQ(timer.delay, 0.1f);
        ASSERT_TRUE(timer.component.has_value());
        EXPECT_TRUE(timer.component->isShop);
    }
}

TEST_F(Shop, PagesPostTheirRefreshes) {
    shop.ShowBandMenu();
    EXPECT_TRUE(shop.bandPage->activeSelf());
    ASSERT_EQ(count<core::SelectPlayerData>(), 1u);
    for (ecs::Entity e : world.each<ecs::Inc<core::SelectPlayerData>>())
        EXPECT_EQ(world.get<core::SelectPlayerData>(e).playerType, core::PlayerType::none);

    shop.ShowLocationItemsMenu();
    EXPECT_TRUE(shop.locationPage->activeSelf());
    EXPECT_EQ(count<core::UpdateLocItemsValuesTag>(), 1u);
}

TEST_F(Shop, AnAdRequestClosesTheShopWhenTheAdFlowRunsItsAction) {
    shop.Show();
    shop.Ads(4);
    ASSERT_EQ(count<core::AdsVideoData>(), 1u);
    for (ecs::Entity e : world.each<ecs::Inc<core::AdsVideoData>>()) {
        const auto& request = world.get<core::AdsVideoData>(e);
        EXPECT_EQ(request.placementType, core::AdsPlacementType::locationItems);
        // Asking for the ad leaves the shop open; the closing waits in the stored action, which
        // the test runs by hand in place of the ad flow.
        EXPECT_EQ(count<core::CloseShopTag>(), 0u);
        request.onAdsWatchedAction();
    }
    EXPECT_EQ(count<core::CloseShopTag>(), 1u);
    EXPECT_FALSE(world.has<core::ReadyTag>(playView));
}

} // namespace
