#pragma once
// Lets an animation event or a control start a particle effect.

#include "platform/engine.hpp"

namespace game {

class PlayParticles : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particles;
    void Play() { particles->play(); }
};

} // namespace game
