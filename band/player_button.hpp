#pragma once
// One band member entry of the shop's band page. Pressing it selects the member; the
// invitation panel's button calls InvitePlayer while the member can be hired.

#include "core/enums.hpp"
#include "platform/ecs.hpp"
#include "platform/engine.hpp"

#include <vector>

namespace game {

class PlayerButton : public engine::Component {
public:
    core::PlayerType playerType = core::PlayerType::none;
    core::PlayerButtonState buttonState = core::PlayerButtonState::locked;
    ecs::World* _world = nullptr;
    float cost = 0;
    std::vector<engine::Ref<engine::Image>> image;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> cash;
    engine::Color shortColor; // of the price while cash does not cover it
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Object> onButton;
    engine::Ref<engine::Object> offButton; // locked overlay
    engine::Ref<engine::Object> purchased; // hired marker
    engine::Ref<engine::Text> starText;    // may be absent; its great-grandparent is the badge
    int stars = 0;
    bool isPremium = false;

    void Init(ecs::World& world) { _world = &world; }
    void SelectPlayer();
    void InvitePlayer();
};

} // namespace game
