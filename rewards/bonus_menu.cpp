#include "rewards/bonus_menu.hpp"

#include "core/components/rewards.hpp"
#include "rewards/bonus_box.hpp"

namespace game {

void BonusMenu::Show() {
    // One ad opens one box: a box shown again before its content was chosen replaces it.
    dropUnopened();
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
    // An ad that ends after its box was closed opens nothing: the box was dropped.
    if (!object().child(0).activeSelf()) return;
    OpenBonusPage->setActive(false);
    GetBonusPage->setActive(true);
}

void BonusMenu::AddBonus() {
    take();
    Close();
}

void BonusMenu::take() {
    for (ecs::Entity e : world->each<ecs::Inc<core::BonusData>, ecs::Exc<core::AddBonusTag>>())
        world->add<core::AddBonusTag>(e);
}

void BonusMenu::dropUnopened() {
    for (ecs::Entity e : world->each<ecs::Inc<core::BonusData>, ecs::Exc<core::AddBonusTag>>())
        world->delEntity(e);
}

void BonusMenu::Close() {
    // A box opened with an ad was paid for: closing it takes its content. One closed unopened
    // is gone, so that its content never rides along with the next box.
    if (GetBonusPage->activeSelf())
        take();
    else
        dropUnopened();
    object().child(0).setActive(false);
    OpenBonusPage->setActive(true);
    GetBonusPage->setActive(false);
    GetBonusPage->child(0).setActive(false);
    ArmBonusBox(*world, scene().random(), *config);
}

} // namespace game
