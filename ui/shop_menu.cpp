/*
 * Opens and closes shop pages by switching page objects on and posting one-off entities that other
 * systems act on. Show and CloseMenu also add and remove the ReadyTag on the play views. Every
 * operation needs the world to be set first.
 */
#include "ui/shop_menu.hpp"

#include "core/components/band.hpp"
#include "core/components/economy.hpp"
#include "core/components/locations.hpp"
#include "core/components/rewards.hpp"
#include "core/components/shop.hpp"

namespace game {

void ShopMenu::Show() {
    // Views that already have the tag are filtered out, so opening twice does not add it twice.
    for (ecs::Entity e : world->each<ecs::Inc<core::PlayViewData>, ecs::Exc<core::ReadyTag>>())
        world->add<core::ReadyTag>(e);
    world->add<core::UpdateButtonsTag>(world->newEntity());
}

void ShopMenu::CloseMenu() {
    world->add<core::CloseShopTag>(world->newEntity());
    // Changes made in the shop make their stage entrance a moment after it closes.
    auto& timer = world->add<core::Timer<core::AddItemTag>>(world->newEntity());
    // The component stored in the timer is marked as coming from the shop and is held back for
    // 0.1.
    timer.delay = 0.1f;
    core::AddItemTag fromShop;
    fromShop.isShop = true;
    timer.component = fromShop;
    for (ecs::Entity e : world->each<ecs::Inc<core::PlayViewData, core::ReadyTag>>())
        world->del<core::ReadyTag>(e);
}

void ShopMenu::ShowBandMenu() {
    bandPage->setActive(true);
    auto& select = world->add<core::SelectPlayerData>(world->newEntity());
    select.playerType = core::PlayerType::none;
    select.buttonState = core::PlayerButtonState::locked;
}

void ShopMenu::ShowLocationItemsMenu() {
    locationPage->setActive(true);
    world->add<core::UpdateLocItemsValuesTag>(world->newEntity());
}

void ShopMenu::Ads(int typeId) {
    auto& request = world->add<core::AdsVideoData>(world->newEntity());
    request.placementType = static_cast<core::AdsPlacementType>(typeId);
    // The callback holds a Ref and looks the menu up when it runs, because the menu may be gone by
    // then.
    request.onAdsWatchedAction = [menu = engine::Ref<ShopMenu>(this)] {
        if (ShopMenu* m = menu.get()) m->CloseMenu();
    };
}

} // namespace game
