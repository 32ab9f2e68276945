// The browser program. The page (app/web/page/) mounts the save folder from the browser's
// storage before this runs; the tuning, settings and fonts are in the page's own files.

#include "app/content_dir.hpp"
#include "app/page_query.hpp"
#include "app/preferences_file.hpp"
#include "app/settings_loader.hpp"
#include "app/system_language.hpp"
#include "app/web/page_frontend.hpp"
#include "core/save_keys.hpp"
#include "core/tuning_loader.hpp"
#include "platform/analytics/local_analytics.hpp"
#include "platform/gettext/gettext_catalog.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <chrono>
#include <emscripten.h>
#include <iostream>
#include <memory>

namespace {

// The page lives as long as its tab: these are never destroyed.
struct Page {
    core::Tuning tuning;
    game::AdsSettings settings;
    std::unique_ptr<platform::SqliteSaveStore> store;
    std::unique_ptr<platform::LocalAnalytics> analytics;
    std::unique_ptr<app::PreferencesFile> preferences;
    std::unique_ptr<platform::GettextCatalog> catalogue;
    app::WallClock clock = app::WallClock::system();
    std::unique_ptr<app::SessionServices> services;
    std::unique_ptr<app::PageFrontend> frontend;
};
Page* gPage = nullptr;

double wallSeconds() {
    using clock = std::chrono::steady_clock;
    static const auto origin = clock::now();
    return std::chrono::duration<double>(clock::now() - origin).count();
}

void answer(int id, const std::string& answers) {
    EM_ASM({ Module.riffhouseAnswer($0, UTF8ToString($1)); }, id, answers.c_str());
}

int start() {
    std::string problems;
    char* query = emscripten_run_script_string("location.search");
    const app::PageOptions options = app::parsePageQuery(query ? query : "", problems);
    std::cerr << problems;

    auto page = std::make_unique<Page>();
    try {
        page->tuning = core::loadTuning("/content/tuning.json");
        page->settings = app::loadSettings("/content/settings.json");
        std::string notice;
        page->store = platform::SqliteSaveStore::open("/save/save.db", &notice);
        if (!notice.empty()) std::cerr << notice << '\n';
    } catch (const core::TuningError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    } catch (const app::SettingsError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    } catch (const platform::SaveStoreError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    page->analytics =
        std::make_unique<platform::LocalAnalytics>("/save/analytics.jsonl", wallSeconds);
    page->preferences = std::make_unique<app::PreferencesFile>("/save/preferences.json", std::cerr);
    if (options.skipTutorial) page->store->saveBool(core::save_key::isFirst, false);
    page->services = std::make_unique<app::SessionServices>(
        app::SessionServices{*page->store, *page->analytics, page->settings});
    page->services->preferences = page->preferences.get();
    // The browser's language comes as LANG ("de_DE.UTF-8"), as a system's would.
    page->catalogue = std::make_unique<platform::GettextCatalog>(app::localeDir());
    page->services->systemLanguage = app::systemLanguage(page->catalogue->languages());
    page->services->catalog = page->catalogue.get();
    page->services->clock = &page->clock;
    // On the page the player closes each ad, as in the window.
    page->services->testAds.playerCloses = true;
    Page& p = *page;
    page->frontend = app::PageFrontend::open(
        [&p, seed = options.seed] {
            return std::make_unique<app::GameSession>(p.tuning, *p.services, seed);
        },
        page->clock, answer);
    if (!page->frontend) return 2;
    gPage = page.release();
    gPage->frontend->start();
    EM_ASM({ Module.riffhouseStarted(); });
    return 0;
}

} // namespace

extern "C" {

// `window.riffhouse.run(text)`: the page's script commands, answered through
// Module.riffhouseAnswer(id, answers).
EMSCRIPTEN_KEEPALIVE void riffhouse_run(int id, const char* text) {
    if (gPage)
        gPage->frontend->run(id, text);
    else
        answer(id, "error: 1: the game has not started\n");
}

// The page is hidden or closed: the saves are committed (and copied into the browser's
// storage) now.
EMSCRIPTEN_KEEPALIVE void riffhouse_flush() {
    if (!gPage) return;
    try {
        gPage->frontend->flush();
    } catch (const platform::SaveStoreError& e) {
        std::cerr << e.what() << '\n';
    }
}
}

int main() {
    return start();
}
