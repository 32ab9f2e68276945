/*
 * Plays style upgrades on a whole Band and checks what they do to popularity, cash, saved levels,
 * row captions and the lead's animation. Levels come either from the row's Upgrade(), which is
 * paid for, or from a granted AddStyleData request, which is free. Both are followed by
 * band.frame(), and the results are read only after that frame has run.
 */
#include "band_fixture.hpp"
#include "core/components/ui.hpp"

#include <gtest/gtest.h>

namespace {

using namespace band_test;

constexpr int kRegular = 0;
constexpr int kPremium = 1;
constexpr PlayerType kLead = PlayerType::GuitarPlayer;

// Flying particles on their way to the popularity label.
std::size_t particlesToPopularity(Band& band) {
    std::size_t n = 0;
    // Particles are matched by the address of their target, so one flying to another label with
    // the same look does not count.
    const engine::Object& label =
        band.world.get<core::PlayViewData>(band.playView).popularity->object();
    for (ecs::Entity e : band.world.each<ecs::Inc<core::ParticleData>>())
        if (band.world.get<core::ParticleData>(e).endPos.get() == &label) ++n;
    return n;
}

TEST(StyleUpgrades, EveryLevelAddsItsPointsOnce) {
    Band band;
    band.services.progress.cash = 10000;
    game::PlayerItemButton& row = band.styleRow(kLead, kRegular);
    // value × level of the stage the item grows towards: 2 × 1, 5 × 2, 5 × 3.
    const float points[] = {2, 10, 15};
    // The total starts from whatever the new game holds, so the loop checks only the gains: 2,
    // then 12, then 27 above the start.
    float popularity = band.services.progress.popularity;
    for (float p : points) {
        row.Upgrade();
        band.frame();
        popularity += p;
        EXPECT_FLOAT_EQ(band.services.progress.popularity, popularity);
        EXPECT_FLOAT_EQ(row.value, p);
    }
    EXPECT_FLOAT_EQ(band.store->loadDouble("pop", 0), popularity) << "saved at once";
    // Index 0 is the regular item, now at level 3; index 1 is the premium one, still at 0.
    EXPECT_EQ(band.store->loadIntArray("stl0", {}), (std::vector<int32_t>{3, 0}));
    EXPECT_EQ(band.events("style_upgrade").size(), 2u) << "levels 1 and 2, not 3";
}

TEST(StyleUpgrades, APaidUpgradeStreamsToThePopularityLabelAndABonusDoesNot) {
    struct Case {
        bool bonus;
        std::size_t particles;
        float cash;
    };
    // Both cases pay 150 for the step to level 2; only the paid one pays 1200 more for level 3.
    for (const Case c : {Case{false, 12, 10000 - 150 - 1200}, Case{true, 0, 10000 - 150}}) {
        auto store = freshStore();
        // The level must be in the store before the Band is built on it, so that the row starts at
        // level 1.
        store->saveIntArray("stl0", {1, 0});
        Band band(store);
        band.services.progress.cash = 10000;
        game::PlayerItemButton& row = band.styleRow(kLead, kRegular);
        row.Upgrade(); // 1 -> 2
        band.frame();
        const float before = band.services.progress.popularity;
        // Particles of the first upgrade may still be flying, so they are counted here and
        // subtracted below.
        const std::size_t streamed = particlesToPopularity(band);
        if (c.bonus)
            band.grant<core::AddStyleData>(kLead, kRegular, 1);
        else
            row.Upgrade();
        band.frame();
        SCOPED_TRACE(c.bonus ? "bonus" : "paid");
        EXPECT_EQ(row.itemLevel, 3);
        EXPECT_FLOAT_EQ(band.services.progress.popularity - before, 15);
        EXPECT_FLOAT_EQ(band.services.progress.cash, c.cash);
        EXPECT_EQ(particlesToPopularity(band) - streamed, c.particles);
        EXPECT_EQ(row.particles->playCount, 0) << "style rows stream instead";
    }
}

TEST(StyleUpgrades, TheCaptionNamesTheNextLookAndItsLevelUntilTheMaximum) {
    Band band;
    band.services.progress.cash = 10000;
    game::PlayerItemButton& row = band.styleRow(kLead, kRegular);
    EXPECT_EQ(row.newItemText->text, "New Jacket at lvl 2");
    // Captions after levels 1, 2, 3 and 4: reaching level 2 moves the text on to the Suit, and
    // level 4 leaves nothing to name.
    const std::string captions[] = {"New Jacket at lvl 2", "New Suit at lvl 4", "New Suit at lvl 4",
                                    ""};
    for (const std::string& caption : captions) {
        row.Upgrade();
        band.frame();
        EXPECT_EQ(row.newItemText->text, caption) << "level " << row.itemLevel;
    }
    EXPECT_TRUE(row.maxLevel->activeSelf());
}

TEST(StyleUpgrades, APremiumStyleRowShowsItsPopularity) {
    Band band;
    game::PlayerItemButton& premium = band.styleRow(kLead, kPremium);
    EXPECT_EQ(premium.valueText->text, "10 Pop");
    EXPECT_EQ(premium.newItemText->text, "New Crown");
    band.grant<core::AddStyleData>(kLead, kPremium, 1);
    band.frame();
    // The starting popularity of 1 plus 10 × level 1.
    EXPECT_FLOAT_EQ(band.services.progress.popularity, 11);
    EXPECT_TRUE(band.events("style_upgrade").empty()) << "premium items never report";
}

TEST(StyleUpgrades, TheLastOutfitLookBringsItsDance) {
    Band band;
    engine::Animator& animator = *band.member(kLead).animator;
    const std::string idle = animator.controller;
    // Two levels reach the middle look, which keeps the idle controller; the next two reach level
    // 4 and the last look.
    band.grant<core::AddStyleData>(kLead, kRegular, 2);
    band.frame();
    EXPECT_EQ(animator.controller, idle);
    band.grant<core::AddStyleData>(kLead, kRegular, 2);
    band.frame();
    EXPECT_EQ(animator.controller, "GuitarPlayerDance");
}

} // namespace
