/*
 * Posts an entry's presses as request entities that copy the entry's present state, so later
 * changes to the entry do not reach a request already posted. Init must have set the world before
 * either method is called.
 */
#include "band/player_button.hpp"

#include "core/components/band.hpp"
#include "core/components/shop.hpp"

namespace game {

void PlayerButton::SelectPlayer() {
    const ecs::Entity e = _world->newEntity();
    auto& request = _world->add<core::SelectPlayerData>(e);
    request.playerType = playerType;
    request.buttonState = buttonState;
    request.IsPremium = isPremium;
    request.stars = stars;
}

void PlayerButton::InvitePlayer() {
    const ecs::Entity e = _world->newEntity();
    auto& request = _world->add<core::InvitePlayerData>(e);
    request.playerType = playerType;
    request.cost = cost;
    // A zero-filled level record marks the request as fresh.
    _world->add<core::UpgradeItemLevelData>(e);
}

} // namespace game
