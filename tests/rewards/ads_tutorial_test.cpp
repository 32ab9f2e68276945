// While the tutorial runs no ad comes: each request takes its fallback at once and is gone,
// and the banner step passes without a banner.

#include "core/components/rewards.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "core/ui_objects.hpp"
#include "rewards/ads_interstitial_system.hpp"
#include "rewards/ads_rewarded_system.hpp"
#include "rewards/show_banner_system.hpp"
#include "tests/rewards/ads_fakes.hpp"
#include "tutorial/tutorial.hpp"

#include <gtest/gtest.h>

namespace {

struct DuringTutorial : ads_test::Adapter {
    // The components are created in the scene of the base class, which is complete before these
    // members are initialised.
    core::UIObjects& ui = scene.create("Canvas").add<core::UIObjects>();
    game::Tutorial& tutorial = scene.create("Tutorial").add<game::Tutorial>();
    core::GameData data;
    ecs::Systems systems{world, &data};

    DuringTutorial() {
        ui.tutorial = &tutorial;
        tutorial.isActive = true;
        data.ui = &ui;
        data.ads = &ads;
        systems.add<game::AdsInterstitialSystem>();
        systems.add<game::AdsRewardedSystem>();
        systems.add<game::ShowBannerSystem>();
        // Comes last, after the tutorial is marked active and the game data is wired up.
        start();
    }
};

TEST(AdsDuringTutorial, RequestsTakeTheirFallbackOnceAndTheBannerStepPasses) {
    DuringTutorial t;
    int watched = 0, closed = 0, continued = 0;
    auto& rewarded = t.world.add<core::AdsRewardedData>(t.world.newEntity());
    rewarded.placementType = core::AdsPlacementType::bonus;
    // The two requests fall back differently. A rewarded one runs its closed action, because no
    // reward was earned. The interstitial below runs its watched action, which is how the game
    // goes on after it.
    rewarded.onAdsWatchedAction = [&] { ++watched; };
    rewarded.onAdsClosedAction = [&] { ++closed; };
    // Not an ad request, but present while the systems run: the banner step must leave it alone.
    t.world.add<core::ShoppingTag>(t.world.newEntity());
    auto& video = t.world.add<core::AdsVideoData>(t.world.newEntity());
    video.placementType = core::AdsPlacementType::band;
    video.onAdsWatchedAction = [&] { ++continued; };
    t.world.add<core::ShowBannerTag>(t.world.newEntity());

    // One run without a frame, so the fallbacks have to come from the systems directly and not
    // from a service callback.
    t.systems.run();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(watched, 0);
    EXPECT_TRUE(t.service.calls.empty()) << "no ad and no banner";
    EXPECT_EQ(t.world.filter<ecs::Inc<core::ShoppingTag>>().count(), 1u) << "kept for later";

    t.tutorial.isActive = false;
    // With the tutorial over, a request still in the world would now show an ad or run its action
    // again. The sum stays at 2, one closed and one continued.
    t.systems.run();
    EXPECT_EQ(closed + continued + watched, 2) << "a dropped request is not retried";
    EXPECT_TRUE(t.service.calls.empty());
    EXPECT_EQ(t.world.filter<ecs::Inc<core::AdsRewardedData>>().count() +
                  t.world.filter<ecs::Inc<core::AdsVideoData>>().count() +
                  t.world.filter<ecs::Inc<core::ShowBannerTag>>().count(),
              0u);
}

} // namespace
