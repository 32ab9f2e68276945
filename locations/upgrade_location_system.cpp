#include "locations/upgrade_location_system.hpp"

#include "core/components.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "locations/item_stages.hpp"
#include "locations/location_item_button.hpp"
#include "locations/location_item_pos.hpp"
#include "platform/analytics.hpp"
#include "ui/audio_handler.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace game {
namespace {

std::string incomeLabel(const core::GameData& data, float bonusSum) {
    const core::Services& s = *data.services;
    const float perSec =
        core::Services::CashBySecFormula(bonusSum, s.fans, data.config->cashLocationAddCoef);
    return "+" + s.ConvertThousand(perSec) + "/S";
}

void showNextStep(LocationItemButton& row, core::LocItemsInteractData& interact, int level,
                  const ItemStages& stages, const core::GameData& data) {
    const core::LocationItem& next = stages.record(stages.next(level));
    const int cl = stages.cl();
    const float price =
        core::Services::CostFormula(next.cost, level, data.config->cashLevelMultiplyer);
    interact.cost = price;
    interact.level = level;
    row.cost = price;
    row.costText->text = data.services->ConvertThousand(price);
    row.itemLevelText->text = std::to_string(level);
    row.progress->object().setActive(true);
    row.progress->value = static_cast<float>(stages.rem(level)) / static_cast<float>(cl);
    row.itemLevelMaxText->text = fmt::format("{}/{}", stages.rem(level), cl);
    row.maxLevel->setActive(false);
    row.incomePanel().setActive(true);
    row.cashPerSecText->text = incomeLabel(data, next.value * static_cast<float>(level));
}

void showMaximum(LocationItemButton& row, const ItemStages& stages, const core::GameData& data) {
    const int cl = stages.cl();
    row.itemLevelText->text = std::to_string(data.config->itemLevelMax);
    row.progress->value = 1;
    row.costText->object().setActive(false);
    row.incomePanel().setActive(false);
    row.itemLevelMaxText->text = fmt::format("{}/{}", cl, cl);
    row.button->object().setActive(false);
    row.maxLevel->setActive(true);
}

void requestRefreshes(ecs::World& world) {
    world.add<core::UpdateButtonsTag>(world.newEntity());
    auto& cashTags = world.pool<core::UpdateCashTag>();
    for (ecs::Entity view : world.each<ecs::Inc<core::PlayViewData>>())
        if (!cashTags.has(view)) cashTags.add(view);
    if (world.filter<ecs::Inc<core::ShoppingTag>>().empty())
        world.add<core::ShoppingTag>(world.newEntity());
}

void upgrade(const core::GameData& data, ecs::World& world, engine::Object& content, int id,
             int addLevel, bool isBonus) {
    core::Services& s = *data.services;
    const core::Configuration& config = *data.config;
    const LocationItemPos& slot = *data.scene->locationItemsPoses[static_cast<std::size_t>(id)];
    const ItemStages stages(slot.itemLevelConfigs, config.itemViewChangeLevel);
    int& saved = s.locationItemsLevels[static_cast<std::size_t>(id)];
    const int old = saved;
    const int level = old + addLevel;
    const int next = stages.next(level);

    LocationItemButton& row = *content.child(id).get<LocationItemButton>();
    // The price shown before this upgrade; the button is unusable while cash is short.
    if (!isBonus) {
        s.cash -= row.cost;
        data.sound->PlayEffect(data.sound->buyClip);
    }
    if (!stages.atMax(level))
        showNextStep(row, world.get<core::LocItemsInteractData>(row.interactionEntity), level,
                     stages, data);
    else
        showMaximum(row, stages, data);
    row.itemLevel = level;
    row.image->sprite = stages.record(next - 1).preview;
    const int stored = std::clamp(level, 0, config.itemLevelMax);

    const int cl = stages.cl();
    if (!slot.premiumItem && (stored == 1 || old / cl != stored / cl)) {
        data.analytics->reportEvent("location_upgrade",
                                    {{"object_id", id},
                                     {"object_name", stages.record(next).itemName},
                                     {"object_level", stored}});
        data.analytics->sendEventsBuffer();
    }

    saved = stored;
    s.SaveLocation();
    // The price with the level: a restart must not give back the one or the other.
    if (!isBonus) s.SavePoints();
    data.sound->PlayOneShot(config.viewUpdateSound);
    requestRefreshes(world);
}

void refreshIncomeLabels(const core::GameData& data, engine::Object& content) {
    const auto& slots = data.scene->locationItemsPoses;
    for (int i = 0; i < content.childCount(); ++i) {
        LocationItemButton& row = *content.child(i).get<LocationItemButton>();
        const int level = data.services->locationItemsLevels[static_cast<std::size_t>(i)];
        const float base = slots[static_cast<std::size_t>(i)]->itemLevelConfigs.front().value;
        row.incomePanel().setActive(level > 0);
        row.cashPerSecText->text = incomeLabel(data, base * static_cast<float>(level));
    }
}

} // namespace

void UpgradeLocationSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    auto& shops = world.pool<core::ShopViewData>();
    auto& requests = world.pool<core::locationItemButtonsData>();
    auto& levels = world.pool<core::UpgradeItemLevelData>();

    for (ecs::Entity e :
         world.each<ecs::Inc<core::locationItemButtonsData, core::UpgradeItemLevelData>>()) {
        const core::UpgradeItemLevelData request = levels.get(e);
        // The slot id stays behind for the view system.
        levels.del(e);
        const int id = requests.get(e).itemButton;
        for (ecs::Entity shop : world.each<ecs::Inc<core::ShopViewData>>())
            upgrade(data, world, *shops.get(shop).locationContent, id, request.addLevel,
                    request.isBonus);
    }

    for (ecs::Entity e : world.each<ecs::Inc<core::UpdateLocItemsValuesTag>>()) {
        world.delEntity(e);
        for (ecs::Entity shop : world.each<ecs::Inc<core::ShopViewData>>())
            refreshIncomeLabels(data, *shops.get(shop).locationContent);
    }
}

} // namespace game
