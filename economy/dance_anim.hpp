#pragma once
// A style look that changes how its member dances: while its object is shown, the member's
// animator plays this look's dance controller.

#include "band/player.hpp"
#include "platform/engine.hpp"

namespace game {

class DanceAnim : public engine::Component {
public:
    engine::Ref<engine::Animator> anim; // holds the dance controller
    engine::Ref<Player> player;

    void onEnable() override {
        if (anim && player && player->animator) player->animator->controller = anim->controller;
    }
};

} // namespace game
