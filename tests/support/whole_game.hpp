#pragma once
// The whole game past the first-run tutorial on a save in memory, played frame by frame with
// the presses a player's pointer could make: for the suites that look at the game as a whole.

#include "app/content_dir.hpp"
#include "app/controls.hpp"
#include "app/game_session.hpp"
#include "core/tuning_loader.hpp"
#include "core/ui_objects.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/gettext/gettext_catalog.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testing_support {

struct WholeGame {
    std::unique_ptr<platform::SqliteSaveStore> store =
        platform::SqliteSaveStore::open(":memory:", nullptr);
    platform::RecordingAnalytics analytics;
    core::Tuning tuning = core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");
    platform::GettextCatalog catalogue{app::localeDir()};
    std::unique_ptr<app::GameSession> session;

    // In English, or a language of the game's catalogues.
    explicit WholeGame(const std::string& language = "en") {
        store->saveBool("isFirst", false);
        start(language);
    }
    // On a save a game wrote: the game it holds.
    explicit WholeGame(std::unique_ptr<platform::SqliteSaveStore> saved) : store(std::move(saved)) {
        start("en");
    }
    void start(const std::string& language) {
        app::SessionServices services{*store, analytics};
        services.catalog = &catalogue;
        services.language = language;
        session = std::make_unique<app::GameSession>(tuning, services, 1);
        seconds(1); // past the start-up fade
    }
    void seconds(double s) {
        const double until = session->scene().time().time + s;
        while (session->scene().time().time < until - 1e-6)
            session->frame(1.0f / 60.0f);
    }
    // A press where the pointer would land, refused when the control is hidden or covered.
    void press(const std::string& name) {
        engine::Object* control = app::findControl(session->scene(), name);
        ASSERT_TRUE(control) << name;
        ASSERT_TRUE(engine::Scene::pressable(*control->get<engine::Button>())) << name;
        session->scene().queuePress(*control->get<engine::Button>());
        session->frame(1.0f / 60.0f);
    }
    const core::UIObjects& ui() { return *session->mainScene().ui; }
};

} // namespace testing_support
