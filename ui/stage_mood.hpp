#pragma once
// The mood on stage for the motions that show it: whether a song records (the camera's "Rec")
// and whether its boost runs (the boost effects play), passed on as the stage's own animator
// parameters "Rec" and "Boost" (lights and props read them) and as "Boost" of every crowd
// slot's animator (the fans jump higher). Nothing of the game reads them.

#include "platform/engine.hpp"

#include <vector>

namespace game {

class CrowdBody;

class StageMood : public engine::Component {
public:
    engine::Ref<engine::Animator> camera;
    engine::Ref<engine::Animator> stage;
    std::vector<engine::Ref<engine::ParticleSystem>> boostEffects;
    std::vector<engine::Ref<CrowdBody>> crowd;

    void update() override;

private:
    bool recording_ = false;
    bool boosting_ = false;
};

} // namespace game
