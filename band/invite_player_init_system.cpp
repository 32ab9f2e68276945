/*
 * Walks each shop's band page and ties entry n to three things with the same index: the page's
 * child n, player record n in the configuration and stage player n. The stage is read as the
 * record of who is hired, so restored members must already be shown there when this runs. Restored
 * members are added on top of the song level, so a second run would count them twice.
 */
#include "band/invite_player_init_system.hpp"

#include "band/player.hpp"
#include "band/player_button.hpp"
#include "core/caption.hpp"
#include "core/components/band.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"

#include <algorithm>

namespace game {

void InvitePlayerInitSystem::init(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const auto& data = systems.shared<core::GameData>();
    const core::Configuration& config = *data.config;
    core::Services& services = *data.services;
    const auto& stage = data.scene->players;

    for (ecs::Entity shop : world.each<ecs::Inc<core::ShopViewData>>()) {
        engine::Object& bandContent = *world.get<core::ShopViewData>(shop).bandContent;
        // Wallpaper and Enviroment have records but no band entry.
        const int count =
            std::min(static_cast<int>(config.players.size()), bandContent.childCount());
        for (int n = 0; n < count; ++n) {
            auto* b = bandContent.child(n).get<PlayerButton>();
            const core::PlayerConfig& c = config.players[static_cast<std::size_t>(n)];
            core::sayWords(*b->playerName, c.playerName);
            for (const auto& image : b->image)
                image->sprite = c.sprite;
            b->cost = c.cost;

            int playersCost = 0;
            int stars = 0;
            // A premium member brings its configured step, or 0 without one; a regular member
            // brings 1. Two regular members and a premium one with step 5, all restored, raise
            // songsLevel by 1 + 1 + 5 = 7.
            if (b->isPremium) {
                stars = c.premiumLevelStep.value_or(0);
            } else {
                playersCost = core::number(b->playerType);
                stars = 1;
                b->cash->text = services.numberFormat.ConvertThousand(b->cost);
            }
            b->Init(world);

            if (stage[static_cast<std::size_t>(n)]->object().activeSelf()) {
                b->buttonState = core::PlayerButtonState::purchased;
                b->purchased->setActive(true);
                b->cash->object().setActive(false);
                // What the hire added: a premium member adds its step.
                services.progress.songsLevel += stars;
            } else {
                b->purchased->setActive(false);
            }

            auto& row = world.add<core::InvitesInteractData>(world.newEntity());
            row.playerButton = b;
            row.holder = b->offButton;
            row.button = b->button;
            row.cost = b->cost;
            row.playersCost = playersCost;
            row.isPremium = b->isPremium;
            row.stars = stars;
            row.plainColor = b->cash->color;
            row.shortColor = b->shortColor;

            // The first entry is in the purchased state whatever its stage object shows.
            if (n == 0) b->buttonState = core::PlayerButtonState::purchased;
        }
    }
}

} // namespace game
