// The feedback sounds in the whole game: each moment a player should hear asks for its clip on
// the sound-effect source, over whatever else plays.

#include "app/controls.hpp"
#include "app/game_session.hpp"
#include "core/ecs_startup.hpp"
#include "core/tuning_loader.hpp"
#include "core/ui_objects.hpp"
#include "economy/play_menu.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "rewards/cash_ads_menu.hpp"
#include "ui/audio_handler.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SoundGame {
    std::unique_ptr<platform::SqliteSaveStore> store =
        platform::SqliteSaveStore::open(":memory:", nullptr);
    platform::RecordingAnalytics analytics;
    core::Tuning tuning = core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");
    std::unique_ptr<app::GameSession> session;

    SoundGame() {
        store->saveBool("isFirst", false);
        session =
            std::make_unique<app::GameSession>(tuning, app::SessionServices{*store, analytics}, 1);
        seconds(1); // past the start-up fade
        heard();
    }
    void seconds(double s) {
        const double until = session->scene().time().time + s;
        while (session->scene().time().time < until - 1e-6)
            session->frame(1.0f / 60.0f);
    }
    void press(const std::string& name) {
        engine::Object* control = app::findControl(session->scene(), name);
        ASSERT_TRUE(control) << name;
        ASSERT_TRUE(engine::Scene::pressable(*control->get<engine::Button>())) << name;
        session->scene().queuePress(*control->get<engine::Button>());
        session->frame(1.0f / 60.0f);
    }
    const core::UIObjects& ui() { return *session->mainScene().ui; }
    // The effects asked for since the last look.
    std::vector<std::string> heard() {
        return session->startup().gameData().sound->soundsSorce->takeOneShots();
    }
};

TEST(FeedbackSounds, EachMomentAsksForItsOwnClip) {
    struct Case {
        const char* name;
        std::function<void(SoundGame&)> act;
        const char* clip;
    };
    const Case cases[] = {
        {"hiring a member",
         [](SoundGame& g) {
             g.session->services().cash = 1000;
             g.press("ShopBandButton");
             g.press("BandPianoPlayer");
             g.press("InvitePanelButton");
         },
         "buy"},
        {"upgrading an instrument",
         [](SoundGame& g) {
             g.press("ShopBandButton");
             g.press("MemberPanelButton");
             g.press("InstrumUpgrade0_0");
         },
         "buy"},
        {"a decoration",
         [](SoundGame& g) {
             g.press("ShopDecorButton");
             g.press("DecorUpgrade0");
         },
         "buy"},
        {"doubled cash", [](SoundGame& g) { g.ui().playMenu->CashX2(); }, "cash_x2"},
        {"the cash offer paying", [](SoundGame& g) { g.ui().cashAdsMenu->Add(); }, "free_cash"},
        {"moving on",
         [](SoundGame& g) {
             g.session->services().cash = 1e6f;
             g.session->services().fans = 5000;
             g.press("LocationButton");
             g.press("NextLocationGo");
         },
         "venue_move"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundGame g;
        c.act(g);
        g.seconds(0.1);
        const std::vector<std::string> heard = g.heard();
        EXPECT_NE(std::find(heard.begin(), heard.end(), c.clip), heard.end());
    }
}

} // namespace
