/*
 * Walks the members for the shop's style content and has buildItemPage make a page from each
 * regular member's style views and loaded levels. The page is then stored on the member, where
 * UpgradeStyleSystem looks up the row to upgrade, so this must run before the first style request.
 */
#include "band/upgrade_style_init_system.hpp"

#include "band/item_pages.hpp"
#include "band/player_set_node.hpp"
#include "core/caption.hpp"
#include "core/components/band.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/ui_objects.hpp"

namespace game {

void UpgradeStyleInitSystem::init(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const auto& data = systems.shared<core::GameData>();
    const core::UIObjects& ui = *data.ui;
    const ItemPageKind kind{core::menuItemType::style, ui.styleTemplate, ui.styleButtonTemplate,
                            ui.premiumStyleTemplate, core::words(" Pop")};
    for (ecs::Entity shop : world.each<ecs::Inc<core::ShopViewData>>()) {
        engine::Object& content = *world.get<core::ShopViewData>(shop).styleContent;
        for (ecs::Entity member : world.each<ecs::Inc<core::PlayerData>>()) {
            const auto& player = world.get<core::PlayerData>(member);
            const auto levels = data.services->saves.LoadStyle(
                core::number(player.playerType), static_cast<int>(player.styleView.size()));
            // A premium member ends up without StyleButtonsData, so style requests must name
            // regular members only.
            if (world.has<core::PremiumPlayerTag>(member)) continue;
            PlayerSetNode& page =
                buildItemPage(world, data, member, content, player.styleView, levels, kind);
            // Only the address is kept, so the page has to live as long as this component is used.
            world.add<core::StyleButtonsData>(member).itemButton = &page;
        }
    }
}

} // namespace game
