// The stage as the player sees it, in the whole game: members dimmed until hired and walking
// on when they join, the mood the lights and the crowd move by, the crowd's groups of fans,
// the pop of a bought decoration, and a room of its own for every venue.

#include "band/player.hpp"
#include "core/camera_layers.hpp"
#include "core/components/economy.hpp"
#include "core/ecs_startup.hpp"
#include "core/ui_objects.hpp"
#include "economy/crowd_body.hpp"
#include "locations/location_item_pos.hpp"
#include "scene/venue_rooms.hpp"
#include "tests/support/whole_game.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace {

// The whole game with shortcuts for these tests. give and press change the game, seconds lets it
// run, and stage and member reach the objects whose look is then checked.
struct StageGame : testing_support::WholeGame {
    const core::SceneObjects& stage() { return *session->mainScene().stage; }
    engine::Object& member(int kind) {
        return stage().players[static_cast<std::size_t>(kind)]->object();
    }
    // Writes cash and fans straight into the progress, past the systems that would earn them, so
    // the displays know nothing of the change yet. The tags ask for their refresh, and the one
    // frame at the end lets the game act on them before the test goes on.
    void give(float cash, int fans) {
        session->services().progress.cash = cash;
        session->services().progress.fans = fans;
        ecs::World& world = *session->world();
        for (ecs::Entity e : world.each<ecs::Inc<core::PlayViewData>>())
            if (!world.has<core::UpdateFunTag>(e)) world.add<core::UpdateFunTag>(e);
        world.add<core::UpdateButtonsTag>(world.newEntity());
        session->frame(1.0f / 60.0f);
    }
};

// Only a full white tint counts as lit: the slightest dimming or transparency of the group gives
// false. The member must have a CanvasGroup, as the pointer is not checked.
bool lit(const engine::Object& member) {
    return member.get<engine::CanvasGroup>()->tint == engine::Color{1, 1, 1, 1};
}

// Whether a camera draws any picture of the figure.
bool drawnBy(const engine::Camera& camera, const engine::Object& o) {
    // Ends the whole branch, as nothing below an inactive object can show.
    if (!o.activeInHierarchy()) return false;
    const auto* image = o.get<engine::Image>();
    // The mask holds one bit per layer. A figure without a picture of its own, or on a layer this
    // camera skips, does not end the search, because each child has its own layer.
    if (image && image->enabled && (camera.cullingMask & core::layerBit(o.layer)) != 0) return true;
    for (const engine::Object* c : o.children())
        if (drawnBy(camera, *c)) return true;
    return false;
}

// Two cameras look at the same figures: the stage's, and one that each member owns for the band
// page. Comparing them tells a member who is hidden from the stage from one who is not drawn at
// all.
TEST(StageLook, MembersNotHiredAreSilhouettesOnTheBandPageOnlyAndWalkOnWhenHired) {
    StageGame g;
    const engine::Camera& stage = *g.session->startup().gameData().camController->cam;
    const auto own = [&](int kind) {
        return g.stage().players[static_cast<std::size_t>(kind)]->cam->get<engine::Camera>();
    };
    EXPECT_TRUE(lit(g.member(0)));
    EXPECT_FALSE(g.member(0).get<engine::Animation>()->playing) << "in the band from the start";
    g.give(1000, 0);
    g.press("ShopBandButton");
    g.seconds(0.1);
    for (int kind : {1, 5}) {
        EXPECT_FALSE(lit(g.member(kind)));
        EXPECT_FALSE(drawnBy(stage, g.member(kind))) << kind << ": not on the stage";
        EXPECT_TRUE(drawnBy(*own(kind), g.member(kind))) << kind << ": in the page's picture";
    }
    EXPECT_TRUE(drawnBy(stage, g.member(0)));

    // Hiring takes two presses, the member's entry and then the invitation, paid from the 1000
    // given above. Member 2 is checked afterwards to show that hiring one leaves the others
    // dimmed.
    g.press("BandPianoPlayer");
    g.press("InvitePanelButton");
    g.seconds(0.2);
    EXPECT_TRUE(lit(g.member(1)));
    EXPECT_TRUE(drawnBy(stage, g.member(1)));
    EXPECT_TRUE(g.member(1).get<engine::Animation>()->playing) << "the new member walks on";
    EXPECT_FALSE(lit(g.member(2)));
    EXPECT_FALSE(drawnBy(stage, g.member(2)));
}

TEST(StageLook, TheCrowdAndTheLightsFollowTheRecordingAndItsBoost) {
    StageGame g;
    g.give(500, 60);
    const auto& crowd = g.stage().crowd;
    ASSERT_EQ(crowd[0]->object().childCount(), 1);
    EXPECT_EQ(crowd[2]->object().childCount(), 1);
    EXPECT_EQ(crowd[3]->object().childCount(), 0) << "50 fans fill three groups";
    // A group is many fans, each moving out of step with the others.
    std::set<float> phases;
    const engine::Object& group = crowd[0]->object().child(0);
    for (const engine::Object* fan : group.children())
        if (const auto* motion = fan->get<engine::Motion>()) phases.insert(motion->phase);
    EXPECT_GE(phases.size(), 6u);

    // The stage's animator drives the lights and each crowd group has its own, so a mood has to
    // reach both. The references stay in use while the game runs on.
    const engine::Animator& mood = *g.stage().object().get<engine::Animator>();
    const engine::Animator& fans = *crowd[0]->anim;
    EXPECT_FALSE(mood.getBool("Rec"));
    g.press("RecordButton");
    g.press("SongLevel1Create"); // the first song ends before ten taps a second fill the bar
    g.seconds(0.1);
    EXPECT_TRUE(mood.getBool("Rec"));
    EXPECT_TRUE(fans.getBool("Dance"));
    EXPECT_FALSE(fans.getBool("Boost"));
    // At most 30 taps, or three seconds of play, so the loop ends even if the boost never comes.
    for (int i = 0; i < 30 && !fans.getBool("Boost"); ++i) {
        engine::Pointer& p = g.session->scene().pointer();
        p.position = {270, 380};
        // Down and up set before the same frame make one whole tap.
        p.down = p.up = true;
        for (int frame = 0; frame < 6; ++frame) // ten taps a second
            g.session->frame(1.0f / 60.0f);
    }
    EXPECT_TRUE(fans.getBool("Boost"));
    EXPECT_TRUE(mood.getBool("Boost"));
}

TEST(StageLook, ABoughtDecorationLandsWithAPop) {
    StageGame g;
    g.give(1000, 0);
    g.press("ShopDecorButton");
    g.press("DecorUpgrade0");
    g.press("ShopLocationClose");
    g.seconds(0.5);
    const engine::Object& slot = *g.stage().locationItemsPoses[0]->itemPosition;
    // Stops the test here if the slot is empty, since the next line takes its first child.
    ASSERT_EQ(slot.childCount(), 1);
    const auto* landing = slot.child(0).get<engine::Animation>();
    ASSERT_NE(landing, nullptr);
    EXPECT_TRUE(landing->playing);
    EXPECT_GT(landing->startedAt(), 1.0) << "it landed when bought, not at the start";
}

// A look that names its room gets that one, whatever its place in the list. An open look is placed
// by index and count: 0 of 5 is the garage, 2 of 5 the club, 4 of 5 the stadium. With six venues
// the second is still a garage, and a single venue is a garage although it is also the last.
TEST(StageLook, EveryVenueHasARoomAndTheLastIsTheGrandest) {
    core::VenueLook chosen;
    chosen.room = "club";
    const core::VenueLook open;
    struct Case {
        // Only a reference, so the two looks above must outlive the table.
        const core::VenueLook& look;
        std::size_t index, count;
        const char* room;
    } cases[] = {
        {chosen, 0, 5, "club"}, {open, 0, 5, "garage"},  {open, 4, 5, "stadium"},
        {open, 2, 5, "club"},   {open, 5, 6, "stadium"}, {open, 1, 6, "garage"},
        {open, 0, 1, "garage"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::roomOf(c.look, c.index, c.count), c.room) << c.index << " of " << c.count;

    // Each shipped venue's model carries its own sign.
    StageGame g;
    // The models are built from the session's tuning and the names read from the test's own, so
    // both must list the venues in the same order.
    for (std::size_t i = 0; i < g.tuning.config.levelsConfigs.size(); ++i) {
        engine::Object& holder = g.session->scene().create("Holder");
        engine::Object& model = g.session->tuning().config.levelsConfigs[i].model(holder);
        const engine::Object* sign = model.find("Sign");
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->get<engine::Text>()->text, g.tuning.config.levelsConfigs[i].levelName);
    }
}

} // namespace
