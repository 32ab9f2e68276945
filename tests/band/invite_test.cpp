/*
 * Checks how members become available, are hired and appear on stage. A typical test sets cash,
 * opens the band page, selects an entry and presses the invite panel's button, or calls
 * InvitePlayer on the entry to skip the panel. It then reads the result from the entry, the
 * panels, the stage objects, the save store and the recorded events. Two conditions matter
 * throughout: the cash at hand and the number of regular members already hired. Restart cases
 * build a second Band on the same store and expect the same progress.
 */
#include "band_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace band_test;
using core::PlayerButtonState;

// Assigning cash in a test posts no request by itself, so this posts the availability request and
// runs the frame that handles it.
void refreshButtons(Band& band) {
    band.world.add<core::UpdateButtonsTag>(band.world.newEntity());
    band.frame();
}

TEST(BandMembers, AFreshStartHasOnlyTheFirstMemberAndUnlocksTheNextByCash) {
    Band band;
    EXPECT_EQ(band.services.progress.songsLevel, 1);
    EXPECT_EQ(band.entry(PlayerType::GuitarPlayer).buttonState, PlayerButtonState::purchased);
    for (int kind = 0; kind < 8; ++kind) {
        const auto t = static_cast<PlayerType>(kind);
        EXPECT_EQ(band.hired(t), kind == 0) << kind;
        EXPECT_EQ(band.member(t).object().activeSelf(), kind == 0) << kind;
    }

    // One short of the piano player's price of 250; the second half of the test sets exactly 250
    // to show that the boundary counts as enough.
    band.services.progress.cash = 249;
    band.openBandPage();
    game::PlayerButton& piano = band.entry(PlayerType::PianoPlayer);
    EXPECT_EQ(piano.buttonState, PlayerButtonState::locked);
    EXPECT_TRUE(piano.offButton->activeSelf());
    EXPECT_EQ(piano.cash->color, piano.shortColor) << "the price says cash is short";
    // An entry shows the level after the hire, not the member's own share: the band stands at 1,
    // so a regular member shows 1 + 1 = 2 and a premium one 1 + 2 = 3.
    EXPECT_EQ(piano.stars, 2) << "the song level the band has after hiring";
    EXPECT_EQ(band.entry(PlayerType::PremiumChar01).stars, 3);

    band.services.progress.cash = 250;
    refreshButtons(band);
    EXPECT_EQ(piano.buttonState, PlayerButtonState::unlocked);
    EXPECT_FALSE(piano.offButton->activeSelf());
    EXPECT_NE(piano.cash->color, piano.shortColor);
    EXPECT_EQ(band.entry(PlayerType::DJMixerPlayer).buttonState, PlayerButtonState::locked)
        << "needs two hired members";
}

TEST(BandMembers, UnlockingCountsHiredRegularMembersOnly) {
    struct Case {
        // Kinds written to the save before the Band is built, so the test needs no hiring steps.
        std::vector<int> hired;
        PlayerType member;
        PlayerButtonState state;
        // One star for each regular member plus two for each premium one, as restored at load.
        int songsLevel;
    };
    const Case cases[] = {
        {{0, 1, 2, 3}, PlayerType::DancerSecond, PlayerButtonState::unlocked, 4},
        {{0, 1, 2, 3}, PlayerType::DancerThird, PlayerButtonState::locked, 4},
        // Each guest of honour brings its step of two stars.
        {{0, 1, 2, 3, 6, 7}, PlayerType::DancerThird, PlayerButtonState::locked, 8},
        {{0, 1, 2, 3, 4}, PlayerType::DancerThird, PlayerButtonState::unlocked, 5},
        // Premium members can be hired whatever the band size.
        {{0}, PlayerType::PremiumChar02, PlayerButtonState::unlocked, 1},
    };
    for (const Case& c : cases) {
        auto store = freshStore();
        saveHired(*store, c.hired);
        Band band(store);
        // Covers every price in the tuning, so only the number of hired regular members can still
        // decide the state. Kind 4 opens with four of them, and kind 5 needs five; six hired
        // members of whom two are premium do not suffice.
        band.services.progress.cash = 1e6f;
        band.openBandPage();
        SCOPED_TRACE(std::string(core::name(c.member)) + " with " + std::to_string(c.hired.size()) +
                     " hired");
        EXPECT_EQ(band.entry(c.member).buttonState, c.state);
        EXPECT_EQ(band.services.progress.songsLevel, c.songsLevel)
            << "the stars the hires added, from the save";
    }
}

TEST(BandMembers, APremiumMemberIsNeverLockedByThePass) {
    Band band;
    band.services.progress.cash = 100;
    band.openBandPage();
    game::PlayerButton& premium = band.entry(PlayerType::PremiumChar01);
    // The off button and the state are separate here: the off button follows cash on each pass,
    // while the state moves to unlocked once and stays there. The steps below go from 100 to 5000
    // and back to 100 to show both.
    EXPECT_TRUE(premium.offButton->activeSelf());
    EXPECT_EQ(premium.buttonState, PlayerButtonState::locked) << "its starting state stays";

    band.services.progress.cash = 5000;
    refreshButtons(band);
    EXPECT_EQ(premium.buttonState, PlayerButtonState::unlocked);
    band.services.progress.cash = 100;
    refreshButtons(band);
    EXPECT_EQ(premium.buttonState, PlayerButtonState::unlocked);
    EXPECT_TRUE(premium.offButton->activeSelf());
}

TEST(BandMembers, HiringWhenCashCoversThePriceIsSavedAndReported) {
    Band band;
    band.services.progress.cash = 249;
    band.openBandPage();
    // Pressing the entry only selects the member; the hire itself needs the button of the invite
    // panel.
    band.press(band.entry(PlayerType::PianoPlayer).button->object().name());
    engine::Button& invite = *band.invitePanel().button;
    ASSERT_TRUE(band.invitePanel().object().activeSelf());
    EXPECT_FALSE(invite.interactable);

    band.services.progress.cash = 250;
    refreshButtons(band);
    // The entry is pressed again after the refresh, so that the panel is filled from the unlocked
    // state.
    band.press(band.entry(PlayerType::PianoPlayer).button->object().name());
    EXPECT_TRUE(invite.interactable) << "the price itself is enough";
    band.press(invite);
    EXPECT_TRUE(band.hired(PlayerType::PianoPlayer));
    // The whole price is taken, 250 - 250 = 0, which also shows that a hire may empty the purse.
    EXPECT_FLOAT_EQ(band.services.progress.cash, 0);
    EXPECT_EQ(band.services.progress.songsLevel, 2);
    EXPECT_TRUE(band.store->loadBool("act1", false));
    EXPECT_EQ(band.store->loadInt("plr1", -1), 1);

    game::PlayerButton& piano = band.entry(PlayerType::PianoPlayer);
    EXPECT_TRUE(piano.purchased->activeSelf());
    EXPECT_FALSE(piano.cash->object().activeSelf());
    EXPECT_FALSE(piano.starText->object().parent()->parent()->parent()->activeSelf());
    // The hire leaves its follow-up requests in the world: one on the play view for the cash
    // display and a single shopping tag.
    EXPECT_TRUE(band.world.has<core::UpdateCashTag>(band.playView));
    EXPECT_EQ(band.world.filter<ecs::Inc<core::ShoppingTag>>().count(), 1u);

    const auto reports = band.events("new_member");
    ASSERT_EQ(reports.size(), 1u);
    // The values are given as int32_t and std::string to match the recorded types. The total of 2
    // counts the first member and the one just hired.
    const platform::AnalyticsParams expected{{"member_id", int32_t{1}},
                                             {"member_name", std::string("Member1")},
                                             {"total_members ", int32_t{2}}};
    EXPECT_EQ(reports[0].params, expected);
    // Nothing is left waiting, so the report was sent within the hiring frame and not held back.
    EXPECT_TRUE(band.analytics.eventsSinceLastSend().empty());

    // A further frame is needed because the selection system has already run when the invite
    // system carries out the hire.
    band.frame();
    EXPECT_TRUE(band.hiredPanel().object().activeSelf()) << "the hired panel follows";
    EXPECT_FALSE(band.invitePanel().object().activeSelf());
}

TEST(BandMembers, AHiredMemberWalksOnStageAtTheShopsDelayedRefresh) {
    Band band;
    band.services.progress.cash = 1000;
    band.openBandPage();
    // Calls the entry directly, without selecting it first; the request is handled in the next
    // frame.
    band.entry(PlayerType::PianoPlayer).InvitePlayer();
    band.frame();
    ASSERT_TRUE(band.hired(PlayerType::PianoPlayer));
    engine::ParticleSystem& entrance = *band.member(PlayerType::PianoPlayer).dollarFx;
    // The hire is already valid, but the entrance effect waits until the shop is closed and the
    // delay has passed.
    EXPECT_EQ(entrance.playCount, 0);

    band.closeShop();
    EXPECT_TRUE(band.member(PlayerType::PianoPlayer).object().activeSelf());
    EXPECT_FALSE(band.member(PlayerType::DJMixerPlayer).object().activeSelf());
    EXPECT_EQ(entrance.playCount, 0);
    band.seconds(0.2f);
    EXPECT_EQ(entrance.playCount, 1);
    // The invitation record lives on after payment and is removed only once the entrance has
    // played.
    EXPECT_TRUE(band.world.filter<ecs::Inc<core::InvitePlayerData>>().empty());
}

TEST(BandMembers, TwoInvitationsForOneMemberInOneFramePayOnce) {
    Band band;
    band.services.progress.cash = 1000;
    band.entry(PlayerType::PianoPlayer).InvitePlayer();
    band.entry(PlayerType::PianoPlayer).InvitePlayer();
    band.frame();
    // 1000 - 250 = 750; paying for both would leave 500. The second request finds the member
    // already hired and is dropped without a report.
    EXPECT_FLOAT_EQ(band.services.progress.cash, 750);
    EXPECT_EQ(band.events("new_member").size(), 1u);
    EXPECT_EQ(band.world.filter<ecs::Inc<core::InvitePlayerData>>().count(), 1u)
        << "only the carried-out one waits for its entrance";
}

TEST(BandMembers, PremiumMembersRaiseTheSongLevelByTheirStepAlsoAfterARestart) {
    struct Case {
        PlayerType member;
        int songsLevel;
    };
    // Both start from three members and level 3. The regular dancer adds one to reach 4, the
    // premium member its step of two to reach 5.
    for (const Case& c : {Case{PlayerType::DancerFirst, 4}, Case{PlayerType::PremiumChar01, 5}}) {
        auto store = freshStore();
        saveHired(*store, {0, 1, 2});
        {
            // This Band ends with the inner block, so the one built afterwards takes its progress
            // from the shared store alone.
            Band band(store);
            ASSERT_EQ(band.services.progress.songsLevel, 3);
            band.services.progress.cash = 1e6f;
            band.openBandPage();
            band.entry(c.member).InvitePlayer();
            band.frame();
            EXPECT_EQ(band.services.progress.songsLevel, c.songsLevel) << core::name(c.member);
        }
        Band restarted(store);
        EXPECT_EQ(restarted.services.progress.songsLevel, c.songsLevel) << core::name(c.member);
        EXPECT_TRUE(restarted.hired(c.member));
    }
}

TEST(BandMembers, TheBandPageShowsEveryMemberAndClosingHidesThoseNotHired) {
    Band band;
    engine::Camera& camera = *band.data.camController->cam;
    // The mask is compared before, during and after the visit: the page narrows what the camera
    // draws, and closing must bring the first value back.
    EXPECT_EQ(camera.cullingMask, -1);
    ASSERT_TRUE(band.hiredPanel().object().activeSelf()) << "the first member at start";

    band.openBandPage();
    EXPECT_EQ(camera.cullingMask, 55);
    // All members are active while the page is open, hired or not, which is why closing has to
    // hide the others again.
    for (const auto& member : band.stage->players)
        EXPECT_TRUE(member->object().activeSelf());
    EXPECT_TRUE(band.hiredPanel().object().activeSelf()) << "selecting none changes no panel";
    EXPECT_EQ(band.hiredPanel().playerName->text, "Member0");

    band.closeShop();
    EXPECT_EQ(camera.cullingMask, -1);
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_EQ(band.member(static_cast<PlayerType>(kind)).object().activeSelf(), kind == 0);
}

TEST(BandMembers, SelectingAMemberShowsThePanelOfItsState) {
    auto store = freshStore();
    // Kind 0 gives one star and kind 6 two, so the level is 3 before any selection.
    saveHired(*store, {0, 6});
    Band band(store);
    band.services.progress.cash = 500;
    band.openBandPage();
    game::PlayerMenuState& invite = band.invitePanel();
    game::PlayerMenuState& hired = band.hiredPanel();

    // Locked: the price and the stars show, the button does not work.
    band.press("BandDJMixerPlayer");
    EXPECT_TRUE(invite.object().activeSelf());
    EXPECT_FALSE(hired.object().activeSelf());
    EXPECT_EQ(invite.playerName->text, "Member2");
    EXPECT_EQ(invite.buttonCost->text, "989");
    // One star of the first member, two of the guest of honour, one this member would add.
    EXPECT_EQ(invite.starText->text, "4");
    EXPECT_TRUE(invite.button->object().activeSelf());
    EXPECT_FALSE(invite.button->interactable);
    EXPECT_EQ(invite.avatar->color, (engine::Color{0, 0, 0, 0.5f}));
    for (int kind = 0; kind < 8; ++kind) {
        const auto t = static_cast<PlayerType>(kind);
        // Child 0 of an entry is its selection frame. Frame and avatar camera must be on for the
        // selected member alone, so each selection has to switch the former ones off.
        EXPECT_EQ(band.entry(t).object().child(0).activeSelf(), kind == 2) << "selection frame";
        EXPECT_EQ(band.member(t).cam->activeSelf(), kind == 2) << "avatar camera";
    }

    // Unlocked: the button invites this member.
    band.press("BandPianoPlayer");
    EXPECT_TRUE(invite.button->interactable);
    EXPECT_EQ(invite.avatar->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(invite.buttonCost->text, "250");
    // Leaves 500 - 250 = 250 in cash, which keeps the second premium member, at 6000, locked for
    // the last step.
    band.press(*invite.button);
    EXPECT_TRUE(band.hired(PlayerType::PianoPlayer));

    // Hired regular member: its item pages and the hired panel.
    band.press("BandGuitarPlayer");
    EXPECT_TRUE(hired.object().activeSelf());
    EXPECT_FALSE(invite.object().activeSelf());
    EXPECT_EQ(hired.playerName->text, "Member0");
    // The piano player was hired a moment ago and has pages too; only the page of the selected
    // member, index 0, may stay visible in both contents.
    for (engine::Object* content : {band.shop->instrumContent.get(), band.shop->styleContent.get()})
        for (int i = 0; i < content->childCount(); ++i)
            EXPECT_EQ(content->child(i).activeSelf(), i == 0);

    // Hired premium member: no button and no stars.
    band.press("BandPremiumChar01");
    EXPECT_TRUE(invite.object().activeSelf());
    EXPECT_FALSE(invite.button->object().activeSelf());
    EXPECT_FALSE(invite.starText->object().parent()->activeSelf());
    EXPECT_FALSE(hired.object().activeSelf());

    // A locked premium member changes no panel.
    band.press("BandPremiumChar02");
    // The panel still names the member selected before, as the press on the locked one was ignored
    // by it.
    EXPECT_EQ(invite.playerName->text, "Member6");
}

TEST(BandMembers, APremiumMemberThatCanBeHiredGetsAWorkingButton) {
    Band band;
    // Covers the dancer's 4000 as well, so that member is locked by the size of the band and not
    // by cash.
    band.services.progress.cash = 5500;
    band.openBandPage();
    band.press("BandDancerThird"); // locked: disables the panel's button
    band.press("BandPremiumChar01");
    game::PlayerMenuState& invite = band.invitePanel();
    EXPECT_TRUE(invite.button->interactable);
    // The dancer's price was written into this same text just before, so selecting a premium
    // member has to clear it.
    EXPECT_EQ(invite.buttonCost->text, "") << "no price, and not the one selected before";
    band.press(*invite.button);
    EXPECT_TRUE(band.hired(PlayerType::PremiumChar01));
    EXPECT_FLOAT_EQ(band.services.progress.cash, 500);
}

// The band page writes prices as every other screen does (it wrote "1750.0K" for millions).
TEST(BandMembers, EntryPricesAreWrittenAsEveryOtherNumber) {
    Band band;
    // No page is opened first: the prices are in place once construction ends. Amounts below 1000
    // are written whole, larger ones with one decimal and a K, so 4000 reads "4.0K".
    EXPECT_EQ(band.entry(PlayerType::PianoPlayer).cash->text, "250");
    EXPECT_EQ(band.entry(PlayerType::DJMixerPlayer).cash->text, "989");
    EXPECT_EQ(band.entry(PlayerType::DancerFirst).cash->text, "990");
    EXPECT_EQ(band.entry(PlayerType::DancerSecond).cash->text, "1.5K");
    EXPECT_EQ(band.entry(PlayerType::DancerThird).cash->text, "4.0K");
    EXPECT_EQ(band.entry(PlayerType::PremiumChar01).cash->text, "") << "not written";
}

} // namespace
