#include "app/game_session.hpp"

#include "app/test_ad_overlay.hpp"
#include "core/ecs_startup.hpp"
#include "core/ui_objects.hpp"
#include "core/world_tour.hpp"
#include "scene/ads_handler_builder.hpp"
#include "ui/display_settings_menu.hpp"
#include "ui/language_settings_menu.hpp"
#include "ui/number_settings_menu.hpp"
#include "ui/shop_badges.hpp"
#include "ui/sound_settings_menu.hpp"

namespace app {
namespace {

// The session's seed replaces the one in the options, so the ads and the scene start from the same
// number.
platform::TestAdsOptions seeded(platform::TestAdsOptions options, std::uint32_t seed) {
    options.seed = seed;
    return options;
}

} // namespace

GameSession::GameSession(const core::Tuning& tuning, SessionServices services, std::uint32_t seed)
    : ads_(std::make_unique<platform::TestAdsService>(seeded(services.testAds, seed))),
      store_(services.store), tuning_(tuning), scene_(seed),
      services_(services.store, tuning_.config, services.clock) {
    platform::PreferencesStore& preferences =
        services.preferences ? *services.preferences : ownPreferences_;
    // Before the scene is built, so that its fixed words are made in the language.
    if (services.catalog) services_.language = core::Language(*services.catalog);
    const std::string& chosen =
        !services.language.empty() ? services.language : preferences.get().language;
    services_.language.use(chosen.empty() ? services.systemLanguage : chosen);
    services_.numberFormat.decimalSeparator = services_.language.decimalSeparator();
    scene_.translate = [this](const std::string& english) {
        return services_.language.tr(english);
    };
    main_ = game::buildMainScene(scene_, tuning_);
    core::EcsStartup& entry = *main_.startup;
    entry.services = &services_;
    entry.store = &services.store;
    entry.analytics = &services.analytics;
    entry.tuning = &tuning_;
    entry.clock = services.clock;
    entry._ads = &game::buildAdsHandler(scene_, *ads_, services.analytics, services.adsSettings);
    buildTestAdOverlay(scene_, *ads_);
    main_.ui->shopBadges->services = &services_;
    main_.ui->soundSettingsMenu->preferences = &preferences;
    main_.ui->numberSettingsMenu->preferences = &preferences;
    main_.ui->displaySettingsMenu->preferences = &preferences;
    main_.ui->numberSettingsMenu->services = &services_;
    main_.ui->languageSettingsMenu->preferences = &preferences;
    main_.ui->languageSettingsMenu->services = &services_;
    // Before the world starts, so that the first texts already follow the choice.
    services_.numberFormat.style =
        core::numberStyleNamed(preferences.get().numbers).value_or(core::NumberStyle::thousands);
    scene_.looks().textScale = engine::textScaleNamed(preferences.get().textSize).value_or(1.0f);
    scene_.looks().stillMotion = preferences.get().reduceMotion;
}

GameSession::~GameSession() {
    // Runs while the scene, the ads and the services still exist, as members are destroyed after
    // this body.
    shutdown();
}

void GameSession::frame(float deltaTime) {
    // The service's reports due by now are handed over before the frame applies them; its
    // thread works on the next ones while the frontend draws.
    store_.beforeFrame();
    ads_->settle();
    scene_.frame(deltaTime);
    services_.progress.stats.playedSeconds += scene_.time().deltaTime;
    ads_->advance(shownAdPaused_ && ads_->view().showing ? 0.0f : deltaTime);
    store_.afterFrame();
}

void GameSession::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (main_.startup) main_.startup->shutdown();
    // After the shutdown, so that nothing the old tour saves on its way out lands over it.
    const core::Progress& progress = services_.progress;
    if (progress.tour.setOut) {
        core::SaveNextTour(store_, tuning_.config, progress.tour, progress.fans,
                           progress.stats.cashEarned);
        store_.flush();
    }
}

ecs::World* GameSession::world() {
    // Null until startup has started, so callers must check.
    return main_.startup && main_.startup->started() ? &main_.startup->world() : nullptr;
}

} // namespace app
