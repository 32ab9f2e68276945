/*
 * Charges for an upgrade step, reports the notable ones to analytics and posts the tags that ask
 * for the refreshes afterwards.
 */
#include "core/upgrade_row.hpp"

#include "core/components/economy.hpp"
#include "core/components/shop.hpp"
#include "platform/analytics.hpp"

namespace core {

bool PayForUpgrade(Services& services, float price, bool isBonus) {
    if (isBonus) return true;
    if (!services.progress.CashCovers(price)) return false;
    services.progress.cash -= price;
    return true;
}

void ReportUpgrade(platform::Analytics& analytics, const std::string& event, bool premium,
                   int before, int after, int levelsPerStage, int id, const std::string& name) {
    // With 10 levels per stage, 9 to 10 is reported (0 against 1) and 10 to 11 is not.
    if (premium || (after != 1 && before / levelsPerStage == after / levelsPerStage)) return;
    analytics.reportEvent(
        event,
        {{"object_id", int32_t{id}}, {"object_name", name}, {"object_level", int32_t{after}}});
    analytics.sendEventsBuffer();
}

void PostUpgradeRefreshes(ecs::World& world) {
    world.add<UpdateButtonsTag>(world.newEntity());
    for (ecs::Entity view : world.each<ecs::Inc<PlayViewData>, ecs::Exc<UpdateCashTag>>())
        world.add<UpdateCashTag>(view);
    // At most one shopping mark is added, however many steps are bought before it is consumed.
    if (world.filter<ecs::Inc<ShoppingTag>>().empty()) world.add<ShoppingTag>(world.newEntity());
}

} // namespace core
