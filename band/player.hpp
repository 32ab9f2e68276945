#pragma once
// A band member's object on stage.

#include "core/enums.hpp"
#include "platform/engine.hpp"

#include <vector>

namespace game {

class ItemsList;

class Player : public engine::Component {
public:
    core::PlayerType playerType = core::PlayerType::none;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ParticleSystem> notesFx;
    engine::Ref<engine::ParticleSystem> dollarFx; // played at the member's entrance
    engine::Ref<engine::Object> cam;              // the member's own camera, for the avatar
    std::vector<engine::Ref<ItemsList>> instrum;
    std::vector<engine::Ref<ItemsList>> style;
};

} // namespace game
