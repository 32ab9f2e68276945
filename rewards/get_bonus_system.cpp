#include "rewards/get_bonus_system.hpp"

#include "core/caption.hpp"
#include "core/components/band.hpp"
#include "core/components/locations.hpp"
#include "core/components/rewards.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "core/ui_objects.hpp"
#include "core/upgradeable_row.hpp"
#include "rewards/bonus_items.hpp"
#include "rewards/bonus_menu.hpp"
#include "ui/audio_handler.hpp"

namespace game {
namespace {

// False when nothing can be raised any more: the box is dropped.
bool choose(ecs::World& world, const core::GameData& data, ecs::Entity e) {
    std::vector<core::BonusData> candidates = BonusCandidates(world, data);
    if (candidates.empty()) {
        world.delEntity(e);
        return false;
    }
    world.del<core::BonusOnTag>(e);
    core::BonusData& box = world.get<core::BonusData>(e);
    const int pick = data.engine->random().range(0, static_cast<int>(candidates.size()));
    box = std::move(candidates[static_cast<std::size_t>(pick)]);
    BonusMenu& menu = *data.ui->bonusMenu;
    menu.preview->sprite = box.preview;
    core::sayWords(*menu.itemName, box.name);
    return true;
}

void grant(const core::GameData& data, const core::BonusData& box) {
    if (!box.itemButton) return;
    data.sound->PlayEffect(data.sound->bonusClip);
    if (auto* row = box.itemButton->get<core::UpgradeableRow>())
        row->PostUpgrade(box.addLevel, true);
}

} // namespace

void GetBonusSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();

    bool empty = false;
    for (ecs::Entity e : world.each<ecs::Inc<core::BonusData, core::BonusOnTag>>())
        if (!choose(world, data, e)) empty = true;
    // The last items were bought while the box waited: rather than ask for an ad that opens an
    // empty box, the menu closes (arming the next box, which comes only if there is anything).
    if (empty) data.ui->bonusMenu->Close();

    for (ecs::Entity e : world.each<ecs::Inc<core::BonusData, core::AddBonusTag>>()) {
        grant(data, world.get<core::BonusData>(e));
        auto& refresh = world.add<core::Timer<core::AddItemTag>>(world.newEntity());
        refresh.delay = kViewDelay;
        refresh.component = core::AddItemTag{};
        world.delEntity(e);
    }
}

} // namespace game
