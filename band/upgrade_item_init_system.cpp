/*
 * Builds the instrument pages at start: for each shop view and each non-premium member it loads
 * the saved levels, has buildItemPage make the page from the shop's instrumContent, and attaches
 * the page to the member entity as InstrumButtonsData. What sets these pages apart, such as their
 * templates, travels in one ItemPageKind.
 */
#include "band/upgrade_item_init_system.hpp"

#include "band/item_pages.hpp"
#include "band/player_set_node.hpp"
#include "core/components/band.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/ui_objects.hpp"

namespace game {

void UpgradeItemInitSystem::init(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const auto& data = systems.shared<core::GameData>();
    const core::UIObjects& ui = *data.ui;
    const ItemPageKind kind{core::menuItemType::instrum, ui.instrumTemplate,
                            ui.instrumButtonTemplate, ui.premiumInstrumTemplate, "%"};
    for (ecs::Entity shop : world.each<ecs::Inc<core::ShopViewData>>()) {
        engine::Object& content = *world.get<core::ShopViewData>(shop).instrumContent;
        for (ecs::Entity member : world.each<ecs::Inc<core::PlayerData>>()) {
            const auto& player = world.get<core::PlayerData>(member);
            const auto levels = data.services->saves.LoadInstrum(
                core::number(player.playerType), static_cast<int>(player.instrumView.size()));
            // Premium members get neither a page nor InstrumButtonsData here, so readers of that
            // component cannot count on this system having added it.
            if (world.has<core::PremiumPlayerTag>(member)) continue;
            PlayerSetNode& page =
                buildItemPage(world, data, member, content, player.instrumView, levels, kind);
            world.add<core::InstrumButtonsData>(member).itemButton = &page;
        }
    }
}

} // namespace game
