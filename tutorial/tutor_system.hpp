#pragma once
// Performs the tutorial's steps: the dimmer, what is lifted above it, the pointing hands and
// tooltips, the press listeners added and removed at run time, and the checkpoints. While
// steps up to 14 run, the doubled-cash button and the ad offers are held back.

#include "platform/ecs.hpp"

namespace game {

class TutorSystem final : public ecs::IRunSystem {
public:
    static constexpr float kFinalFade = 0.5f;
    void run(ecs::Systems& systems) override;
};

} // namespace game
