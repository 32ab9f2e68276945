/*
 * Runs the bonus pop-up through marker entities: Show creates a box that still waits for its
 * content, a watched ad swaps the opening page for the content page, and AddBonus tags the box for
 * granting before closing.
 */
#include "rewards/bonus_menu.hpp"

#include "core/components.hpp"
#include "rewards/bonus_box.hpp"

namespace game {

void BonusMenu::Show() {
    const ecs::Entity e = world->newEntity();
    world->add<core::BonusData>(e);
    world->add<core::BonusOnTag>(e);
    object().child(0).setActive(true);
    OpenBonusPage->setActive(true);
}

void BonusMenu::Ads() {
    auto& request = world->add<core::AdsRewardedData>(world->newEntity());
    request.placementType = core::AdsPlacementType::bonus;
    request.onAdsWatchedAction = [menu = engine::Ref<BonusMenu>(this)] {
        if (BonusMenu* m = menu.get()) m->OpenBonus();
    };
}

void BonusMenu::OpenBonus() {
    OpenBonusPage->setActive(false);
    GetBonusPage->setActive(true);
}

void BonusMenu::AddBonus() {
    // Boxes already tagged are left out, so an entity does not receive AddBonusTag twice.
    for (ecs::Entity e : world->each<ecs::Inc<core::BonusData>, ecs::Exc<core::AddBonusTag>>())
        world->add<core::AddBonusTag>(e);
    Close();
}

void BonusMenu::Close() {
    object().child(0).setActive(false);
    OpenBonusPage->setActive(true);
    GetBonusPage->setActive(false);
    GetBonusPage->child(0).setActive(false);
    ArmBonusBox(*world, scene().random(), *config);
}

} // namespace game
