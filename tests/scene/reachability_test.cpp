// Plays the real game with the pointer through every main state (the play screen, the song
// list, a recording, the results, each shop page, the next-venue menu, the bonus box, the cash
// offer, the settings, the test ads, each venue and each tutorial step) and checks the screen in
// each: every shown control takes a press at its centre, the keyboard's focus goes over exactly
// the controls a press reaches, and no decoration slot or venue sign
// hides under the screen's controls and panels; no text spills out of its box as the window
// draws it; at every venue the whole band stands clear of one another and inside the picture.
// Through the tutorial it follows the hand. It walks at each text size the settings offer, in
// each language of the catalogues.

#include "app/content_dir.hpp"
#include "app/game_session.hpp"
#include "app/settings_loader.hpp"
#include "app/wall_clock.hpp"
#include "band/player.hpp"
#include "core/components/economy.hpp"
#include "core/enums.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/tuning_loader.hpp"
#include "core/ui_objects.hpp"
#include "locations/location_item_pos.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/gettext/gettext_catalog.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "tests/scene/pointer_player.hpp"
#include "tests/scene/reachability.hpp"
#include "tests/scene/text_drawing.hpp"
#include "tests/scene/tip_lines.hpp"
#include "tutorial/tutorial.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using testing_support::Drawing;
using testing_support::PointerPlayer;

// The parameters are the text size chosen in the settings and the language.
class Walk : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {
protected:
    std::unique_ptr<platform::SqliteSaveStore> store =
        platform::SqliteSaveStore::open(":memory:", nullptr);
    platform::RecordingAnalytics analytics;
    core::Tuning tuning = core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");
    std::unique_ptr<app::GameSession> game;
    std::unique_ptr<PointerPlayer> player;
    // Some whole minute: saves keep the time in minutes.
    static constexpr int kNowMinute = 30'000'000;
    app::WallClock clock = app::WallClock::stepped(kNowMinute * 60.0);
    platform::MemoryPreferences preferences;
    platform::GettextCatalog catalogue{app::localeDir()};
    Drawing drawing;

    void start(bool tutorial) {
        store->saveBool("isFirst", tutorial);
        // The shipped settings, so that the test ads load as in the program.
        app::SessionServices services{
            *store, analytics,
            app::loadSettings(std::string(RIFFHOUSE_CONTENT_DIR) + "/settings.json")};
        // Every shown ad stays until the pointer closes it.
        services.testAds.playerCloses = true;
        services.clock = &clock;
        platform::Preferences chosen;
        chosen.textSize = std::get<0>(GetParam());
        chosen.language = std::get<1>(GetParam());
        preferences.set(chosen);
        services.preferences = &preferences;
        services.catalog = &catalogue;
        game = std::make_unique<app::GameSession>(tuning, services, 1);
        player = std::make_unique<PointerPlayer>(*game);
        player->wait(1.5);
    }

    // Presses a control; the test stops when the pointer cannot.
    void press(const std::string& name) { ASSERT_TRUE(player->press(name)) << state_; }

    // The screen as it stands, named for the failure messages. A pop-up window that leaves
    // the stage in view (the results) may cover it: the stage is not checked then.
    void check(const std::string& state, bool stageInView = true) {
        state_ = state;
        for (const std::string& fault : testing_support::unreachableControls(game->scene()))
            ADD_FAILURE() << state << ": " << fault;
        for (const std::string& fault : testing_support::focusFaults(game->scene()))
            ADD_FAILURE() << state << ": " << fault;
        for (const engine::Object* text : drawing.overflowingTexts(game->scene()))
            ADD_FAILURE() << state << ": " << text->name() << " \""
                          << text->get<engine::Text>()->text << "\" spills out of its box";
        if (!stageInView) return;
        std::vector<const engine::Object*> pieces;
        const core::SceneObjects& stage = *game->mainScene().stage;
        for (const auto& slot : stage.locationItemsPoses) {
            pieces.push_back(&slot->object());
            addPictures(slot->object(), pieces);
        }
        addLabels(*stage.level, pieces);
        for (const std::string& fault : testing_support::coveredStagePieces(game->scene(), pieces))
            ADD_FAILURE() << state << ": " << fault;
    }

    // Cash and fans as a long game would have them, with the displays told.
    void give(float cash, int fans) {
        core::Services& s = game->services();
        s.progress.cash = cash;
        s.progress.fans = fans;
        ecs::World& world = *game->world();
        for (ecs::Entity e : world.each<ecs::Inc<core::PlayViewData>>()) {
            if (!world.has<core::UpdateCashTag>(e)) world.add<core::UpdateCashTag>(e);
            if (!world.has<core::UpdateFunTag>(e)) world.add<core::UpdateFunTag>(e);
        }
        world.add<core::UpdateButtonsTag>(world.newEntity());
        player->frames(2);
    }

    // A step of the tutorial: besides the checks of any screen, a tip or a hand says what to
    // do (but while the second song records by itself and in the half second after the
    // invitation), no tip runs past three lines (four in large text) in a window of the canvas's
    // size or of twice it, and until the last tip nothing the tutorial does not ask for stands
    // beside it on the play screen.
    void checkStep(const std::string& state, bool tip = true) {
        check(state);
        int tips = 0;
        for (const engine::Object* o : game->scene().objects()) {
            const auto* text = o->get<engine::Text>();
            const std::string& name = o->name();
            if (!text || text->text.empty() || !o->activeInHierarchy() ||
                name.rfind("Tutorial", 0) != 0 || !name.ends_with("Text"))
                continue;
            ++tips;
            // Large text takes a line more; it still fits its box (check above).
            const float textScale = game->scene().looks().textScale;
            const int most = textScale > 1 ? 4 : 3;
            for (float scale : {1.0f, 2.0f})
                EXPECT_LE(testing_support::wrappedLines(*text, scale, textScale), most)
                    << state << ": " << name << " at " << scale << " times the canvas: \""
                    << text->text << "\"";
        }
        if (tip) {
            EXPECT_GT(tips + static_cast<int>(shownHands().size()), 0)
                << state << ": no tip says what to do";
        }
        if (game->mainScene().ui->tutorial->step <= 14) {
            EXPECT_FALSE(player->shown("LocationButton")) << state << ": the next venue waits";
        }
    }

    // Every member the band has stands clear of the others and inside the picture.
    void checkBand(const std::string& state) {
        std::vector<const engine::Object*> figures;
        for (const auto& member : game->mainScene().stage->players)
            figures.push_back(&member->object());
        for (const std::string& fault : testing_support::crowdedFigures(figures))
            ADD_FAILURE() << state << ": " << fault;
    }

    void hireEveryone() {
        press("ShopBandButton");
        for (std::size_t kind = 0; kind < tuning.members.size(); ++kind) {
            press("Band" + std::string(core::name(static_cast<core::PlayerType>(kind))));
            engine::Object* invite = app::findControl(game->scene(), "InvitePanelButton");
            if (invite && engine::Scene::pressable(*invite->get<engine::Button>()))
                press("InvitePanelButton");
        }
        press("ShopBandClose");
        closeAnyAd("band page closed, everyone hired");
        player->wait(2); // the last to join walk on
    }

    void recordASong(const std::string& where) {
        press("RecordButton");
        check(where + "song list");
        press("SongLevel0Create");
        check(where + "recording");
        for (int i = 0;
             i < 20 && game->scene().find("BoostIcon")->get<engine::Image>()->enabled == false; ++i)
            player->tapStage();
        check(where + "recording, boosting");
        ASSERT_TRUE(player->waitFor("ResultsContinue", 30)) << where;
        player->wait(0.5);
        check(where + "results", false);
        press("ResultsContinue");
        check(where + "play screen after a song");
    }

    // Closing a shop page may bring an interstitial, which the pointer closes.
    void closeAnyAd(const std::string& where) {
        player->frames(2);
        if (!player->shown("AdClose")) return;
        check(where + ", interstitial ad");
        press("AdClose");
        player->frames(2);
    }

    // The hand the tutorial shows points at this control, which the pointer then presses.
    void follow(const std::string& name) {
        const tutorial_hands hands = shownHands();
        ASSERT_EQ(hands.size(), 1u) << state_ << ": one hand points the way";
        const engine::Object* pointed = testing_support::nearestControl(
            game->scene(), testing_support::centre(hands.front()->worldRect()));
        ASSERT_NE(pointed, nullptr);
        EXPECT_EQ(pointed->name(), name) << state_ << ": the hand points elsewhere";
        press(name);
    }

private:
    using tutorial_hands = std::vector<const engine::Object*>;
    tutorial_hands shownHands() const {
        const game::Tutorial& t = *game->mainScene().ui->tutorial;
        tutorial_hands shown;
        for (const auto& hand : {t.handFirst, t.handRec, t.handShop, t.handStyle, t.handInvite})
            if (hand->activeInHierarchy()) shown.push_back(hand.get());
        return shown;
    }
    static void addPictures(const engine::Object& o, std::vector<const engine::Object*>& out) {
        for (const engine::Object* c : o.children()) {
            if (const auto* image = c->get<engine::Image>(); image && !image->sprite.empty())
                out.push_back(c);
            addPictures(*c, out);
        }
    }
    static void addLabels(const engine::Object& o, std::vector<const engine::Object*>& out) {
        for (const engine::Object* c : o.children()) {
            if (const auto* text = c->get<engine::Text>(); text && !text->text.empty())
                out.push_back(c);
            addLabels(*c, out);
        }
    }

    std::string state_;
};

TEST_P(Walk, EveryMenuOfAGameAfterTheTutorial) {
    start(false);
    check("play screen");

    press("AdsSettingsOpen");
    check("settings");
    press("StatsOpen");
    check("statistics");
    press("StatsClose");
    press("AdsSettingsClose");

    press("CashAdsOpen");
    check("cash offer");
    press("CashAdsClose");

    press("LocationButton");
    check("next-venue menu");
    press("NextLocationClose");

    press("RecordButton");
    check("song list");
    press("SongListClose");
    recordASong("");

    press("ShopBandButton");
    check("band page");
    press("BandPianoPlayer");
    check("band page, a member to invite");
    press("BandGuitarPlayer");
    press("MemberPanelButton");
    check("instrument page");
    press("ShopStyleTab");
    check("style page");
    press("ShopInstrumTab");
    press("ShopItemBack");
    press("ShopBandClose");
    closeAnyAd("band page closed");
    press("ShopDecorButton");
    check("venue page");
    press("ShopLocationClose");
    closeAnyAd("venue page closed");

    // The first box of a game comes its own delay after the start.
    ASSERT_TRUE(player->waitFor("BonusButton", tuning.config.bonusFirstDelay + 10));
    check("play screen with a bonus box");
    press("BonusButton");
    check("bonus box");
    press("BonusAdsButton");
    ASSERT_TRUE(player->waitFor("AdClose", 1));
    check("rewarded ad");
    player->wait(6);
    check("rewarded ad, reward earned");
    press("AdClose");
    player->frames(2);
    check("bonus box opened");
    press("BonusTakeButton");

    // Past the interstitial cool-down a closed shop page shows one.
    player->wait(180);
    press("ShopBandButton");
    press("ShopBandClose");
    ASSERT_TRUE(player->waitFor("AdClose", 1));
    closeAnyAd("band page closed later");
    check("play screen later");
}

TEST_P(Walk, EveryVenueWithTheWholeBandAndEveryDecorationBought) {
    // More than the dearest venue, member and decoration ask.
    constexpr float kRich = 1e13f;
    constexpr int kFamous = 1'000'000'000;
    start(false);
    give(kRich, kFamous);
    hireEveryone();
    const int venues = static_cast<int>(tuning.config.levelsConfigs.size());
    for (int venue = 0; venue < venues; ++venue) {
        const std::string where = "venue " + std::to_string(venue) + ", ";
        give(kRich, kFamous);
        press("ShopDecorButton");
        for (int slot = 0; slot < static_cast<int>(tuning.decorationSlots.size()); ++slot)
            for (int buy = 0; buy < 12; ++buy) {
                const std::string row = "DecorUpgrade" + std::to_string(slot);
                engine::Object* o = app::findControl(game->scene(), row);
                if (!o || !engine::Scene::pressable(*o->get<engine::Button>())) break;
                press(row);
            }
        check(where + "venue page, everything bought");
        press("ShopLocationClose");
        closeAnyAd(where + "venue page closed");
        player->wait(0.5);
        check(where + "play screen");
        checkBand(where + "the whole band");
        recordASong(where);
        if (venue + 1 == venues) break;
        give(kRich, kFamous);
        press("LocationButton");
        check(where + "next-venue menu, the move affordable");
        press("NextLocationGo");
        player->wait(3);
        closeAnyAd(where + "moved");
    }
    EXPECT_EQ(game->services().progress.sceneNumber, venues - 1);

    // At the last venue the button offers a world tour; setting out starts the game again.
    press("LocationButton");
    check("world tour panel");
    press("WorldTourGo");
    player->frames(2);
    ASSERT_TRUE(game->restartDue());
    player.reset();
    game.reset();
    start(false);
    EXPECT_EQ(game->services().progress.tour.number, 2);
    EXPECT_TRUE(player->shown("TourBanner"));
    check("the second tour's start, its banner up", false);
    player->wait(4);
    EXPECT_FALSE(player->shown("TourBanner"));
    check("the second tour's play screen");
}

TEST_P(Walk, TheWelcomeBackPanelAfterAnAbsence) {
    // A save last written three hours ago, with fans who earned meanwhile.
    store->saveInt("savedAt", kNowMinute - 180);
    store->saveInt("funs", 5000);
    start(false);
    ASSERT_TRUE(player->shown("WelcomeBackCollect"));
    check("welcome-back panel");
    press("WelcomeBackCollect");
    check("play screen after the welcome back");
}

TEST_P(Walk, EveryStepOfTheTutorialFollowingTheHand) {
    start(true);
    checkStep("hello page");
    press("TutorialHelloButton");
    checkStep("step 1");
    follow("RecordButton");
    checkStep("step 2, song list");
    follow("SongLevel0Create");
    checkStep("step 3, recording hint");
    player->tapStage();
    checkStep("step 30, recording");
    ASSERT_TRUE(player->waitFor("ResultsContinue", 30));
    check("first results", false);
    press("ResultsContinue");
    checkStep("step 4, fans");
    press("TutorialFansOk");
    checkStep("step 5, cash");
    ASSERT_TRUE(player->waitFor("TutorialCashOk", 120));
    checkStep("step 5, cash collected");
    press("TutorialCashOk");
    checkStep("step 6, band button");
    follow("ShopBandButton");
    checkStep("step 7, style");
    follow("TutorialStyleBuyButton");
    checkStep("step 8, popularity");
    press("TutorialPopularityOk");
    player->wait(0.2);
    checkStep("step 9, second song");
    follow("RecordButton");
    checkStep("step 10, song list");
    follow("SongLevel0Create");
    checkStep("step 11, recording", false);
    ASSERT_TRUE(player->waitFor("ResultsContinue", 30));
    check("second results", false);
    press("ResultsContinue");
    checkStep("step 12, band button");
    follow("ShopBandButton");
    checkStep("step 13, invite");
    follow("TutorialInviteButton");
    checkStep("step 14", false);
    player->wait(0.6);
    checkStep("step 150, final tip");
    press("TutorialFinalOk");
    check("tutorial over");
    EXPECT_FALSE(game->mainScene().ui->tutorial->isActive);
}

INSTANTIATE_TEST_SUITE_P(TextSizesAndLanguages, Walk,
                         ::testing::Combine(::testing::Values("normal", "large"),
                                            ::testing::Values("en", "de", "es")),
                         [](const auto& walk) {
                             return std::string(std::get<0>(walk.param)) + "_" +
                                    std::get<1>(walk.param);
                         });

} // namespace
