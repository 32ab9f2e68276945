/*
 * Assembles the whole main scene in one pass: motion clips, stage, camera and audio first, then
 * the canvas with its menus, and last the entry object. Each builder returns the parts it made,
 * and these are passed on to later builders or stored in UIObjects for the systems to find. The
 * order therefore serves two needs at once: a part must exist before it is handed on, and a menu's
 * place in the sequence decides what it covers.
 */
#include "scene/main_scene.hpp"

#include "core/ecs_startup.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "economy/play_menu.hpp"
#include "economy/welcome_back_menu.hpp"
#include "locations/next_location_menu.hpp"
#include "locations/tour_cheer.hpp"
#include "locations/world_tour_menu.hpp"
#include "rewards/ads_settings_menu.hpp"
#include "rewards/bonus_menu.hpp"
#include "rewards/cash_ads_menu.hpp"
#include "scene/band_builder.hpp"
#include "scene/band_page_builder.hpp"
#include "scene/bonus_menu_builder.hpp"
#include "scene/builder.hpp"
#include "scene/camera_builder.hpp"
#include "scene/cash_ads_builder.hpp"
#include "scene/fade_builder.hpp"
#include "scene/item_pages_builder.hpp"
#include "scene/location_rows_builder.hpp"
#include "scene/motion_clips.hpp"
#include "scene/next_location_builder.hpp"
#include "scene/play_menu_builder.hpp"
#include "scene/rec_menu_builder.hpp"
#include "scene/schedule.hpp"
#include "scene/settings_builder.hpp"
#include "scene/shop_builder.hpp"
#include "scene/stage_builder.hpp"
#include "scene/tutorial_builder.hpp"
#include "scene/venue_models.hpp"
#include "scene/welcome_back_builder.hpp"
#include "scene/world_tour_builder.hpp"
#include "songs/rec_menu.hpp"
#include "tutorial/tutorial.hpp"
#include "ui/audio_handler.hpp"
#include "ui/coin_chime.hpp"
#include "ui/display_settings_menu.hpp"
#include "ui/language_settings_menu.hpp"
#include "ui/number_settings_menu.hpp"
#include "ui/shop_badges.hpp"
#include "ui/shop_menu.hpp"
#include "ui/sound_settings_menu.hpp"
#include "ui/stats_menu.hpp"
#include "ui/ui_controller.hpp"

namespace game {

// Menus are drawn in the order they are built: later ones cover earlier ones.
MainScene buildMainScene(engine::Scene& scene, core::Tuning& tuning) {
    const Builder b(scene);
    MainScene built;
    addMotionClips(scene);

    bindVenueModels(tuning);
    built.stage = &buildStage(b, tuning);
    built.camera = &buildCamera(b);
    addStageMood(*built.stage, *built.camera);
    AudioHandler& audio = buildAudio(b);
    // Wraps the stage's coin template in one that also has the audio player and the coin sound.
    // The old template is moved into the wrapper, which then takes its place, so the stage and the
    // audio must both be built by now.
    built.stage->crowdParticle =
        chimingCoin(std::move(built.stage->crowdParticle), audio, tuning.config.coinSound);

    engine::Object& canvas =
        b.node("Canvas", nullptr, {engine::kCanvasWidth / 2, engine::kCanvasHeight / 2},
               {engine::kCanvasWidth, engine::kCanvasHeight});
    canvas.setActive(false); // the entry object activates the menu root at start
    core::UIObjects& ui = canvas.add<core::UIObjects>();
    built.ui = &ui;

    const PlayMenuParts play = buildPlayMenu(b, canvas);
    ui.playMenu = &play.menu;
    const RecPageParts recPage = buildRecPage(b, canvas);
    const ShopParts shop = buildShop(b, canvas);
    ui.shopMenu = &shop.menu;
    ui.shopBadges = shop.shopButtons.get<ShopBadges>();
    // Band page rows, member panels, item page templates and tabs: the band developer's call.
    buildBandPage(b, shop, tuning);
    // Works on the band page's content, so it comes after buildBandPage has filled it.
    bindMemberLooks(built.stage->players, *shop.menu.bandContent, *shop.menu.bandPage);
    buildItemPages(b, shop, ui);
    // Members without looks are skipped silently, so calling this before the stage has them would
    // lose the dances without any error.
    addDanceLooks(*built.stage);
    bindLocationRowTemplates(ui);
    const RecMenuParts rec = buildRecMenu(b, canvas, tuning, recPage, play.menu);
    ui.recMenu = &rec.menu;
    ui.nextLocationMenu = &buildNextLocationMenu(b, canvas);
    ui.worldTourMenu = &buildWorldTourMenu(b, canvas);
    ui.tourCheer = &buildTourCheer(b, canvas);
    ui.cashAdsMenu = &buildCashAdsMenu(b, canvas, play.menu, tuning.config.cashAdsMult);
    ui.cashAdsMenu->sound = &audio;
    play.menu.sound = &audio;
    // The listener is dereferenced unchecked: buildAudio has to put one on the same object as the
    // audio handler.
    const SettingsParts settings =
        buildSettingsMenu(b, canvas, play.menu, *audio.object().get<engine::AudioListener>());
    ui.adsSettingsMenu = &settings.ads;
    ui.soundSettingsMenu = &settings.sound;
    ui.numberSettingsMenu = &settings.numbers;
    ui.languageSettingsMenu = &settings.language;
    ui.displaySettingsMenu = &settings.display;
    ui.statsMenu = &settings.stats;
    // Needs the continue button of the song's results, so the recording menu is built earlier.
    ui.bonusMenu = &buildBonusMenu(b, canvas, rec.resultContinueButton);
    ui.welcomeBackMenu = &buildWelcomeBackMenu(b, canvas);
    // Takes parts from four earlier builders and, coming after the other menus, is drawn over
    // them; only the fade lies above it.
    ui.tutorial = &buildTutorial(b, canvas, play, recPage, rec, shop);
    ui.gameFade = &buildGameFade(b, canvas);

    // Created outside the canvas, because it has to run while the canvas is still inactive in
    // order to activate it.
    engine::Object& entry = scene.create("EcsStartup");
    built.startup = &entry.add<core::EcsStartup>();
    // Points into the caller's tuning, which must therefore outlive the scene.
    built.startup->m_config = &tuning.config;
    built.startup->_camera = built.camera;
    built.startup->_ui = built.ui;
    built.startup->_scene = built.stage;
    built.startup->_audioHandler = &audio;
    // Passes the two functions themselves, initial systems first and then per-frame ones; neither
    // is called here.
    built.startup->schedule = {&addInitSystems, &addUpdateSystems};
    return built;
}

} // namespace game
