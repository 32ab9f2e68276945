/*
 * Drives the next-venue menu and the move to a new venue through tags. An open menu is refreshed
 * on every run while its request entity lives; a ReadyLocationTag closes it and, with a ReadyTag
 * beside it, pays for the move and saves. The move does not swap the model itself: it starts the
 * fade and a timer carrying a LoadLocationTag. An entity holding that tag directly, as at the
 * start of the game, makes run place the current venue's model and lift the fade.
 */
#include "locations/level_load_system.hpp"

#include "core/caption.hpp"
#include "core/components/band.hpp"
#include "core/components/economy.hpp"
#include "core/components/locations.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "core/save_keys.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "locations/next_location_menu.hpp"
#include "platform/analytics.hpp"
#include "platform/save_store.hpp"
#include "ui/audio_handler.hpp"
#include "ui/ui_controller.hpp"

#include <algorithm>

namespace game {
namespace {

constexpr float kFadeTime = 0.5f;
// Longer than kFadeTime, so that the screen is covered before the old model goes.
constexpr float kModelSwapDelay = 1.0f;

// The scene number is used as an index without clamping, so it must name an existing level; only
// nextLevel clamps.
const core::LevelConfig& currentLevel(const core::GameData& data) {
    return data.config
        ->levelsConfigs[static_cast<std::size_t>(data.services->progress.sceneNumber)];
}

// At the last location the next one is the last itself.
const core::LevelConfig& nextLevel(const core::GameData& data) {
    const auto& levels = data.config->levelsConfigs;
    const int last = static_cast<int>(levels.size()) - 1;
    return levels[static_cast<std::size_t>(
        std::clamp(data.services->progress.sceneNumber + 1, 0, last))];
}

// The panel is shown between writing the texts and deciding the confirm, as the open menu
// does every frame; the refresh after a move leaves it hidden.
void refreshMenu(const core::GameData& data, NextLocationMenu& menu, bool showPanel) {
    // Prices, the confirm button and the shortfall are all worked out from the current progress at
    // each call, so an open menu follows cash and fans as they grow.
    const core::Services& s = *data.services;
    const core::LevelConfig& cur = currentLevel(data);
    const core::LevelConfig& next = nextLevel(data);
    menu.currentLocationImage->sprite = cur.preview;
    core::sayWords(*menu.currentLocationName, cur.levelName);
    menu.nextLocationImage->sprite = next.preview;
    core::sayWords(*menu.nextLocationName, next.levelName);
    core::say(*menu.buttonLocationName, [&s, name = next.levelName] {
        return s.language.tr("GO TO {0}", s.language.tr(name));
    });
    menu.costText->text = s.numberFormat.ConvertThousand(next.cost);
    // A venue the fans alone open shows no price of 0.
    menu.costText->object().setActive(next.cost > 0);
    if (menu.costIcon) menu.costIcon->object().setActive(next.cost > 0);
    menu.fansNeededText->text = s.numberFormat.ConvertThousand(static_cast<float>(next.fansCost));
    if (showPanel) menu.Show(true);

    // Both conditions must hold, the same two that moveToNextLocation checks again before it takes
    // the cash.
    const bool affordable = s.progress.CashCovers(next.cost) && s.progress.fans >= next.fansCost;
    menu.GetButton->object().setActive(affordable);
    // This relies on the layout of the scene: the text's parent holds the two icons as its first
    // children, and that parent's own parent is the whole shortfall display.
    engine::Object& icons = *menu.fansCostText->object().parent();
    // The confirm button says it all then; "missing 0" would only confuse.
    if (engine::Object* shortfall = icons.parent()) shortfall->setActive(!affordable);
    // Missing fans are shown before missing cash. For a venue of 500 fans and 1000 cash, a player
    // with 420 fans and 300 cash sees 80 with the first icon; at 500 fans it becomes 700 with the
    // second.
    const bool fansMissing = s.progress.fans < next.fansCost;
    // Once the cash is there too nothing is missing: never a negative amount.
    menu.fansCostText->text =
        fansMissing
            ? s.numberFormat.ConvertThousand(static_cast<double>(next.fansCost - s.progress.fans))
            : s.numberFormat.ConvertThousand(std::max(next.cost - s.progress.cash, 0.0));
    icons.child(0).setActive(fansMissing);
    icons.child(1).setActive(!fansMissing);
}

void requestFansRefresh(ecs::World& world) {
    auto& tags = world.pool<core::UpdateFunTag>();
    // Views already tagged are skipped, as several steps of one run can ask for the same refresh.
    for (ecs::Entity view : world.each<ecs::Inc<core::PlayViewData>>())
        if (!tags.has(view)) tags.add(view);
}

// Deleting the request entities ends the refresh on every run; the panel itself is not hidden
// here.
void closeMenuRequests(ecs::World& world) {
    for (ecs::Entity e : world.each<ecs::Inc<core::NextLocationMenuTag>>())
        world.delEntity(e);
}

void moveToNextLocation(const core::GameData& data, ecs::World& world, NextLocationMenu& menu) {
    core::Services& s = *data.services;
    const core::LevelConfig& next = nextLevel(data);
    // Two presses can land before the menu closes: the second finds the cash spent.
    if (!s.progress.CashCovers(next.cost) || s.progress.fans < next.fansCost) return;
    // Blocks the confirm button during the fade; placeCurrentModel enables it again if there is a
    // further venue.
    menu.GetButton->interactable = false;
    // The price is taken before the saves, so the stored cash already reflects the move.
    s.progress.cash -= next.cost;
    s.saves.SavePoints();
    s.saves.SaveScene();
    s.saves.CommitStep();
    data.ui->gameFade->Show(true, kFadeTime);
    data.sound->PlayEffect(data.sound->moveClip);

    // The tag sits inside the timer as its payload, so the loop over LoadLocationTag in run does
    // not see it yet and the old model stays for now.
    auto& timer = world.add<core::Timer<core::LoadLocationTag>>(world.newEntity());
    timer.delay = kModelSwapDelay;
    timer.component = core::LoadLocationTag{};

    auto& views = world.pool<core::PlayViewData>();
    // The venue buttons of the play views are locked too, so the menu cannot be reopened from them
    // during the move.
    for (ecs::Entity view : world.each<ecs::Inc<core::PlayViewData>>())
        views.get(view).location->interactable = false;

    // Counts the members that are active, not all those in the band's list.
    const auto members = world.filter<ecs::Inc<core::PlayerData, core::ActiveTag>>().count();
    data.analytics->reportEvent("location_changed",
                                {{"location_id", s.progress.sceneNumber},
                                 {"location_name", currentLevel(data).levelName},
                                 {"total_songs", data.store->loadInt(core::save_key::songs, 0)},
                                 {"members_amount", static_cast<int32_t>(members)}});
    data.analytics->sendEventsBuffer();
}

// The first child that is not already on its way out (destruction waits for the frame end).
engine::Object* currentModel(engine::Object& level) {
    for (engine::Object* child : level.children())
        if (!child->markedForDestruction()) return child;
    // No model stands yet, as on the first load; the caller then has nothing to destroy.
    return nullptr;
}

void placeCurrentModel(const core::GameData& data, ecs::World& world, NextLocationMenu& menu) {
    engine::Object& level = *data.scene->level;
    // The old model is only marked here and stays a child until the frame ends, so for a moment
    // both are under the level object.
    if (engine::Object* old = currentModel(level)) data.engine->destroy(*old);
    currentLevel(data).model(level);
    data.ui->gameFade->Show(false, kFadeTime);

    auto& shops = world.pool<core::ShopViewData>();
    // Both shop pages are closed, so the new venue does not open with a page from the old one.
    for (ecs::Entity shop : world.each<ecs::Inc<core::ShopViewData>>()) {
        shops.get(shop).bandPage->setActive(false);
        shops.get(shop).locationPage->setActive(false);
    }

    menu.Show(false);
    // With 5 venues, scene 3 still has a next one (4 < 5) and the menu is prepared for it; at
    // scene 4 the confirm button keeps its state and the texts are left alone.
    if (data.services->progress.sceneNumber + 1 < data.services->saves.VenueCount()) {
        menu.GetButton->interactable = true;
        // The texts are renewed while the panel is hidden, so it has the right venue when it next
        // opens.
        refreshMenu(data, menu, false);
    }
}

} // namespace

void LevelLoadSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();

    // The request is kept, not consumed, unless this is the last venue: that is what refreshes the
    // menu on each run until something closes it.
    for (ecs::Entity e : world.each<ecs::Inc<core::NextLocationMenuTag>>()) {
        // There is no next venue after the last: the button offers a world tour instead.
        if (data.services->progress.sceneNumber + 1 >= data.services->saves.VenueCount()) {
            // The request is exchanged for a world tour request, so it is not met again on the
            // next run.
            world.delEntity(e);
            world.add<core::WorldTourMenuTag>(world.newEntity());
            continue;
        }
        refreshMenu(data, *data.ui->nextLocationMenu, true);
        requestFansRefresh(world);
    }

    auto& ready = world.pool<core::ReadyTag>();
    for (ecs::Entity e : world.each<ecs::Inc<core::ReadyLocationTag>>()) {
        // Open requests are removed before the move, so the next run does not show the menu again
        // over the fade.
        closeMenuRequests(world);
        // Without a ReadyTag on the same entity the request only closes the menu, and nothing is
        // paid.
        if (ready.has(e)) moveToNextLocation(data, world, *data.ui->nextLocationMenu);
        requestFansRefresh(world);
        world.delEntity(e);
    }

    auto& loads = world.pool<core::LoadLocationTag>();
    for (ecs::Entity e : world.each<ecs::Inc<core::LoadLocationTag>>()) {
        // Only the tag is removed, so the load happens once while the entity is not deleted here.
        loads.del(e);
        placeCurrentModel(data, world, *data.ui->nextLocationMenu);
    }
}

} // namespace game
