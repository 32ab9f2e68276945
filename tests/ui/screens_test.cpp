// The play screen's signs in the whole game: the counts on BAND and VENUE of what can be
// bought, and the doubled cash showing on the cash counter and as a countdown ring; rows that
// tell what can be taken now by a shape or words as well as by colour.

#include "band/player_button.hpp"
#include "core/components/common.hpp"
#include "core/ui_objects.hpp"
#include "economy/play_menu.hpp"
#include "economy/x2_cash_button.hpp"
#include "songs/rec_menu.hpp"
#include "tests/support/whole_game.hpp"
#include "ui/record_bar_labels.hpp"
#include "ui/results_show.hpp"
#include "ui/shop_badges.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

struct PlayScreen : testing_support::WholeGame {
    std::string badge(const engine::Ref<engine::Object>& dot, const engine::Ref<engine::Text>& n) {
        return dot->activeSelf() ? n->text : "none";
    }
};

TEST(Screens, BandAndVenueCountWhatCanBeBoughtNow) {
    PlayScreen g;
    const game::ShopBadges& badges = *g.ui().shopBadges;
    struct Case {
        float cash;
        const char* band;
        const char* venue;
    } cases[] = {
        // The first step of every row costs its next look's price: instruments 250, 400,
        // 550, style 200, 320, 440; the venue's light 300, its speaker 2000.
        {199, "none", "none"},
        // The second member's invitation at its price, with the first instrument.
        {249, "1", "none"},
        {250, "3", "none"},
        {300, "3", "1"},
        // Every row of the one member, the second member's invitation and both guests of
        // honour's (they need cash only); the third venue item needs the next venue.
        {1e12f, "9", "2"},
    };
    for (const Case& c : cases) {
        g.session->services().progress.cash = c.cash;
        g.seconds(0.1);
        EXPECT_EQ(g.badge(badges.bandBadge, badges.bandCount), c.band) << c.cash;
        EXPECT_EQ(g.badge(badges.venueBadge, badges.venueCount), c.venue) << c.cash;
    }
}

// Whether anything shown within `o` draws this picture or a text with these words in it.
bool shows(const engine::Object& o, const std::string& words) {
    if (!o.activeInHierarchy()) return false;
    if (const auto* image = o.get<engine::Image>();
        image && image->enabled && image->sprite == words)
        return true;
    if (const auto* text = o.get<engine::Text>();
        text && text->enabled && text->text.find(words) != std::string::npos)
        return true;
    for (const engine::Object* child : o.children())
        if (shows(*child, words)) return true;
    return false;
}

// A grey copy of the screen must still tell the rows apart: one that cannot be taken now is
// padlocked or says what it needs, one that can shows neither, a finished one says MAX.
TEST(Screens, RowsTellWhatCanBeTakenByAShapeOrWordsNotByColourAlone) {
    PlayScreen g;
    auto& cash = g.session->services().progress.cash;
    engine::Scene& scene = g.session->scene();
    auto control = [&](const std::string& name) -> engine::Object& {
        engine::Object* o = app::findControl(scene, name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    };
    auto takeable = [&](const std::string& name) {
        return engine::Scene::pressable(*control(name).get<engine::Button>());
    };

    // The free song, one short of cash, and the rest short of stars.
    cash = 300;
    g.press("RecordButton");
    g.seconds(0.5);
    for (int i = 0; i < 4; ++i) {
        const std::string row = "SongLevel" + std::to_string(i);
        EXPECT_EQ(shows(*control(row + "Create").parent(), "🔒"), !takeable(row + "Create")) << row;
    }
    EXPECT_TRUE(takeable("SongLevel0Create"));
    EXPECT_FALSE(takeable("SongLevel1Create"));
    g.press("SongListClose");

    // The band: the one hired, the second affordable, the rest short of cash or of members.
    g.press("ShopBandButton");
    g.seconds(0.5);
    int locked = 0;
    for (const engine::Object* o : scene.objects()) {
        const auto* card = o->get<game::PlayerButton>();
        if (!card || !o->activeInHierarchy()) continue;
        const bool hired = card->buttonState == core::PlayerButtonState::purchased;
        const bool open = card->buttonState == core::PlayerButtonState::unlocked;
        EXPECT_EQ(shows(*o, "✅"), hired) << o->name();
        EXPECT_EQ(shows(*o, "🔒"), !hired && !open) << o->name();
        locked += !hired && !open;
    }
    EXPECT_GT(locked, 0);

    // The guitarist's instruments: one at its last level, one affordable, one short.
    cash = 1e12f;
    g.press("BandGuitarPlayer");
    g.press("MemberPanelButton");
    for (int i = 0; i < 6; ++i)
        g.press("InstrumUpgrade0_0");
    cash = 500;
    g.seconds(1.1); // the next cash tick sets the rows anew
    engine::Object& row = *control("InstrumUpgrade0_0").parent();
    EXPECT_TRUE(shows(row, "MAX"));
    for (const char* name : {"InstrumUpgrade0_1", "InstrumUpgrade0_2"})
        EXPECT_EQ(shows(*control(name).parent(), "Need"), !takeable(name)) << name;
    EXPECT_TRUE(takeable("InstrumUpgrade0_1"));
    EXPECT_FALSE(takeable("InstrumUpgrade0_2"));
}

TEST(Screens, DoubledCashShowsOnTheCounterAndCountsDownOnARing) {
    PlayScreen g;
    engine::Object& sign = *g.session->scene().find("X2CashSign");
    game::X2CashButton& x2 = *g.ui().playMenu->x2Button;
    EXPECT_FALSE(sign.activeSelf());
    g.ui().playMenu->CashX2();
    g.seconds(0.5);
    EXPECT_TRUE(sign.activeSelf());
    EXPECT_TRUE(x2.timer->activeSelf());
    // The ring shows whole seconds left of the period.
    const double period = g.tuning.config.x2CashInterval;
    const float full = x2.timerCircle->fillAmount;
    EXPECT_GE(full, static_cast<float>((period - 1) / period));
    g.seconds(period / 2);
    EXPECT_LT(x2.timerCircle->fillAmount, 0.6f) << "the ring empties as the period runs";
    EXPECT_TRUE(sign.activeSelf());
    g.seconds(period / 2 + 1);
    EXPECT_FALSE(sign.activeSelf()) << "gone with the period";
    // The next watched period is offered after the tuning's cool-down, counted on the ring.
    EXPECT_FALSE(x2.button->object().activeSelf());
    EXPECT_TRUE(x2.timer->activeSelf());
    EXPECT_EQ(x2.GetDelay(), g.tuning.config.x2CashCooldown);
    g.seconds(g.tuning.config.x2CashCooldown);
    EXPECT_TRUE(x2.button->object().activeSelf());
    EXPECT_TRUE(x2.button->interactable);
    EXPECT_FALSE(sign.activeSelf());
}

TEST(Screens, TheRecordingBarsSayWhatTheyAre) {
    struct Case {
        float progress, charge;
        bool boosting;
        const char* recording;
        const char* boost;
    } cases[] = {
        {0, 0, false, "🎙 RECORDING 0%", "⚡ TAP TO BOOST"},
        {0.426f, 0.1f, false, "🎙 RECORDING 42%", "⚡ BOOST 10%"},
        {0.999f, 1, true, "🎙 RECORDING 99%", "🔥 BOOST!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::RecordingLabel(core::Language(), c.progress), c.recording);
        EXPECT_EQ(game::BoostLabel(core::Language(), c.charge, c.boosting), c.boost);
    }
}

TEST(Screens, AReleaseBurstsConfettiPopsItsStarsInAndBouncesTheCount) {
    PlayScreen g;
    g.session->services().progress.fans = 3000;
    g.session->services().progress.cash = 5000;
    g.seconds(0.1);
    const game::RecMenu& rec = *g.ui().recMenu;
    rec.recButton->get<engine::Button>()->onClick().invoke();
    g.seconds(0.1);
    // The second level, a song of one star: its row is centred.
    engine::Object& level = rec.levelButtonsContent->child(1);
    level.find("SongLevel1Create")->get<engine::Button>()->onClick().invoke();
    ASSERT_TRUE(g.session->scene().find("ResultsPage"));
    for (int i = 0; i < 40 * 60 && !rec.resultsPage->activeSelf(); ++i)
        g.session->frame(1.0f / 60.0f);
    ASSERT_TRUE(rec.resultsPage->activeSelf());
    g.session->frame(1.0f / 60.0f);

    const auto& show = *rec.resultsPage->get<game::ResultsShow>();
    for (const auto& burst : show.confetti)
        EXPECT_EQ(burst->playCount, 1);
    const engine::Object& star = rec.stars->child(0);
    EXPECT_TRUE(star.activeSelf());
    EXPECT_FALSE(rec.stars->child(1).activeSelf());
    EXPECT_TRUE(star.get<engine::Animation>()->playing);
    EXPECT_FLOAT_EQ(star.transform().localPosition.x, 0) << "one star stands in the middle";
    const double firstBounce = show.fansBounce->startedAt();
    g.seconds(0.5);
    EXPECT_GT(show.fansBounce->startedAt(), firstBounce) << "the count moved on and bounced";
}

} // namespace
