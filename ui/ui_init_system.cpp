/*
 * Prepares the interface when the systems start. Init switches the scene on and loads the
 * progress, then links the play, recording and shop menus to the world and creates a view entity
 * for each, so systems can reach the widgets through components. After that it hands the remaining
 * menus their world, services, config or store, and posts the first popularity request and the ad
 * switches. Menus that post entities depend on this wiring.
 */
#include "ui/ui_init_system.hpp"

#include "core/components/economy.hpp"
#include "core/components/rewards.hpp"
#include "core/components/shop.hpp"
#include "core/components/songs.hpp"
#include "core/game_data.hpp"
#include "core/save_keys.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "economy/play_menu.hpp"
#include "locations/next_location_menu.hpp"
#include "platform/save_store.hpp"
#include "rewards/bonus_menu.hpp"
#include "rewards/cash_ads_menu.hpp"
#include "songs/rec_menu.hpp"
#include "ui/language_settings_menu.hpp"
#include "ui/number_settings_menu.hpp"
#include "ui/shop_menu.hpp"
#include "ui/stats_menu.hpp"

namespace game {
namespace {

void loadProgress(const core::GameData& data) {
    core::Services& s = *data.services;
    const core::Configuration& config = *data.config;
    // The number of item positions in the scene is passed along, so the scene data must be in
    // place before the load.
    s.saves.LoadLocation(static_cast<int>(data.scene->locationItemsPoses.size()));
    s.saves.LoadPoints(config.cashStartCount);
    // Looked up after both loads, by the scene number progress then holds. That number must be a
    // valid index into levelsConfigs.
    s.progress.locationName =
        config.levelsConfigs[static_cast<std::size_t>(s.progress.sceneNumber)].levelName;
}

// Shows the play menu, gives it its world and config, and copies its widget references into one
// view entity.
void createPlayView(ecs::World& world, const core::GameData& data, PlayMenu& play) {
    play.Show(true);
    play.world = &world;
    play.config = data.config;
    const ecs::Entity e = world.newEntity();
    auto& view = world.add<core::PlayViewData>(e);
    view.cash = play.cash;
    view.fans = play.fans;
    view.cashByFan = play.cashByFan;
    view.popularity = play.popularity;
    view.progress = play.progress;
    view.x2 = play.x2Button;
    view.location = play.locationButton;
    // The first rate, the first income tick and the first fans display.
    world.add<core::UpdateCashTag>(e);
    // These requests sit on the view entity itself, next to the widgets they concern, rather than
    // on entities of their own.
    world.add<core::AddCashTag>(e);
    world.add<core::UpdateFunTag>(e);
}

void createRecordView(ecs::World& world, RecMenu& rec) {
    rec.world = &world;
    // Both bars start empty, so nothing left in the page's layout shows as progress.
    rec.recProgressBar->value = 0;
    rec.recBoostBar->value = 0;
    const ecs::Entity e = world.newEntity();
    auto& view = world.add<core::RecordViewData>(e);
    view.recPage = rec.recPage;
    view.speedPercCoef = 0;
    view.recordBoostProgress = rec.recBoostBar;
    view.boostAnimIcon = rec.boostAnimIcon;
    view.time = rec.time;
    view.recordProgress = rec.recProgressBar;
    view.dynamicButton = rec.dynamicButton;
    view.recordButton = rec.recButton;
    view.popUp = rec.popUp;
    view.levelContent = rec.levelButtonsContent;
    view.resultsPage = rec.resultsPage;
    view.playersFansResult = rec.playerFans;
    view.allFansResult = rec.fansResult;
    view.popularResult = rec.popularity;
    view.stars = rec.stars;
    view.playersCount = rec.playersCount;
    view.x2 = rec.x2Button;
    // The menu is told its view entity last, once the record is filled.
    rec.SetEntity(e);
}

// The shop's item page goes by the name instrumPage in the menu and itemPage in the view.
void createShopView(ecs::World& world, ShopMenu& shop) {
    shop.world = &world;
    auto& view = world.add<core::ShopViewData>(world.newEntity());
    view.bandPage = shop.bandPage;
    view.bandContent = shop.bandContent;
    view.itemPage = shop.instrumPage;
    view.instrumContent = shop.instrumContent;
    view.stylePage = shop.stylePage;
    view.styleContent = shop.styleContent;
    view.locationPage = shop.locationPage;
    view.locationContent = shop.locationContent;
    view.playerMenuStates = shop.playerMenuStates;
}

} // namespace

void UIInitSystem::init(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    const core::UIObjects& ui = *data.ui;

    data.scene->object().setActive(true);
    // Must come before the views are made, since their first refresh requests rely on loaded
    // progress.
    loadProgress(data);

    createPlayView(world, data, *ui.playMenu);
    createRecordView(world, *ui.recMenu);

    createShopView(world, *ui.shopMenu);

    // Next-location menu, cash-for-an-ad panel and bonus menu get the world, in this order.
    ui.nextLocationMenu->world = &world;
    ui.cashAdsMenu->world = &world;
    ui.cashAdsMenu->services = data.services;
    ui.cashAdsMenu->config = data.config;
    ui.bonusMenu->world = &world;
    // Without the world, the number switch would still change the style but post no event, and the
    // prices on screen would stay in the old one.
    ui.numberSettingsMenu->world = &world;
    ui.languageSettingsMenu->world = &world;
    // The statistics page refuses to open until it has both its services and its store.
    ui.statsMenu->services = data.services;
    ui.statsMenu->store = data.store;
    ui.bonusMenu->config = data.config;

    // Zero points ask for a popularity refresh without a gain.
    world.add<core::UpdatePopData>(world.newEntity()).points = 0;

    auto& ads = world.add<core::AdsEnableData>(world.newEntity());
    // Both ad switches count as on when the store has no saved value.
    ads.isAdsPartEnabled = data.store->loadBool(core::save_key::adsPart, true);
    ads.isAdsOtherEnabled = data.store->loadBool(core::save_key::adsOther, true);
}

} // namespace game
