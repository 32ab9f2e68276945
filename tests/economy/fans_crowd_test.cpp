/*
 * Checks what the play screen and the stage do when fans or popularity change. A test sets the fan
 * count, puts UpdateFunTag on the play view and runs one frame, which refreshes the bar, label and
 * venue button, fills crowd slots and takes the tag off. Popularity goes another way:
 * UpdatePopData carries the points to add on an entity of its own.
 */
#include "core/components/locations.hpp"
#include "core/components/songs.hpp"
#include "tests/band/band_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace band_test;

// Adds the tag without looking for an old one, which relies on the frame before having removed it.
void showFans(Band& band, int fans) {
    band.services.progress.fans = fans;
    band.world.add<core::UpdateFunTag>(band.playView);
    band.frame();
}

// The component, the animator and the second child must agree; each call checks that before it
// answers.
bool highlighted(Band& band) {
    const bool marked = band.world.has<core::NextLocationButtonData>(band.playView);
    EXPECT_EQ(band.locationHolder->get<engine::Animator>()->enabled, marked);
    EXPECT_EQ(band.locationHolder->child(1).activeSelf(), marked);
    return marked;
}

TEST(Fans, TheBarFillsTowardsTheNextLocationAndTheButtonLightsAboveItsNeed) {
    Band band;
    const core::PlayViewData& view = band.world.get<core::PlayViewData>(band.playView);
    struct Case {
        int fans;
        float fill;
        bool highlight;
        std::string text;
    };
    // The need is 1000, so 250 fans fill a quarter and the bar stops at 1. Exactly 1000 leaves the
    // button unlit; 1001 lights it.
    const Case cases[] = {{250, 0.25f, false, "250"},
                          {1000, 1, false, "1.0K"},
                          {1001, 1, true, "1.0K"},
                          {1500, 1, true, "1.5K"}};
    for (const Case& c : cases) {
        showFans(band, c.fans);
        SCOPED_TRACE(c.fans);
        EXPECT_FLOAT_EQ(view.progress->fillAmount, c.fill);
        EXPECT_EQ(highlighted(band), c.highlight);
        EXPECT_EQ(view.fans->text, c.text);
        EXPECT_TRUE(view.location->interactable);
        EXPECT_FALSE(band.world.has<core::UpdateFunTag>(band.playView)) << "the crowd took it";
    }

    // After the move the next need is 5000: the highlight goes and the button's size resets.
    view.location->object().transform().localScale = {1.2f, 1.2f, 1};
    band.services.progress.sceneNumber = 1;
    showFans(band, 3000);
    // The bar runs from the last need to the next: (3000 - 1000) / (5000 - 1000) = 0.5, not 3000 /
    // 5000.
    EXPECT_FLOAT_EQ(view.progress->fillAmount, 0.5f);
    EXPECT_FALSE(highlighted(band));
    EXPECT_EQ(view.location->object().transform().localScale, (engine::Vec3{1, 1, 1}));
}

// There is no venue after the last: its button offers a world tour, at any fans.
TEST(Fans, TheLastLocationIsFullAndOffersAWorldTour) {
    Band band;
    const core::PlayViewData& view = band.world.get<core::PlayViewData>(band.playView);
    const auto caption = [&] {
        return view.location->object().find("Label")->get<engine::Text>()->text;
    };
    showFans(band, 10);
    EXPECT_EQ(caption(), "🏁 Next venue");
    band.services.progress.sceneNumber = 2;
    showFans(band, 5000);
    // With no need beyond 5000 the bar jumps from empty to full with one more fan, while the
    // highlight is on at both counts.
    EXPECT_FLOAT_EQ(view.progress->fillAmount, 0);
    EXPECT_TRUE(highlighted(band));
    showFans(band, 5001);
    EXPECT_FLOAT_EQ(view.progress->fillAmount, 1);
    EXPECT_TRUE(highlighted(band));
    EXPECT_TRUE(view.location->interactable);
    EXPECT_EQ(caption(), "🌍 World tour");
}

TEST(Fans, ANextLocationThatNeedsNoFansIsNeverHighlighted) {
    // Ten fans are above a need of 0, so the comparison alone would light the button; a zero need
    // must be ruled out separately.
    Band band(freshStore(), [](core::Tuning& t) { t.config.levelsConfigs[1].fansCost = 0; });
    showFans(band, 10);
    EXPECT_FALSE(highlighted(band));
}

TEST(Crowd, SlotsFillAtTheirFanLevelAndStayFilled) {
    Band band;
    const auto placed = [&] {
        std::vector<bool> out;
        for (const auto& slot : band.stage->crowd)
            out.push_back(slot->object().childCount() > 0);
        return out;
    };
    // 120 fans reach the levels of the first two slots, 500 that of the third.
    showFans(band, 120);
    EXPECT_EQ(placed(), (std::vector<bool>{true, true, false}));
    game::CrowdBody& first = *band.stage->crowd[0];
    ASSERT_TRUE(first.anim);
    EXPECT_FALSE(first.anim->getBool("Dance"));
    first.PlayDance();
    EXPECT_TRUE(first.anim->getBool("Dance"));

    showFans(band, 500);
    EXPECT_EQ(placed(), (std::vector<bool>{true, true, true}));
    showFans(band, 50);
    EXPECT_EQ(placed(), (std::vector<bool>{true, true, true})) << "the crowd never shrinks";
    // Three updates have run by now, and a filled slot must not get a second body.
    EXPECT_EQ(band.stage->crowd[0]->object().childCount(), 1) << "one member per slot";
}

TEST(Popularity, PointsAreAddedSavedAndShownWithOneTruncatedDecimal) {
    Band band;
    // Popularity starts at 1, so this makes 1.25, which the label cuts to 1.2. The same frame
    // removes the request, so its points count once.
    band.world.add<core::UpdatePopData>(band.world.newEntity()).points = 0.25f;
    band.frame();
    EXPECT_FLOAT_EQ(band.services.progress.popularity, 1.25f);
    EXPECT_FLOAT_EQ(band.store->loadDouble("pop", 0), 1.25f);
    EXPECT_EQ(band.world.get<core::PlayViewData>(band.playView).popularity->text, "1.2");
    EXPECT_TRUE(band.world.filter<ecs::Inc<core::UpdatePopData>>().empty());
}

} // namespace
