#include "ui/stage_mood.hpp"

#include "economy/crowd_body.hpp"

#include <algorithm>

namespace game {

void StageMood::update() {
    const bool recording = camera && camera->getBool("Rec");
    const bool boosting = std::any_of(
        boostEffects.begin(), boostEffects.end(),
        [](const engine::Ref<engine::ParticleSystem>& fx) { return fx && fx->playing; });
    stage->setBool("Rec", recording);
    stage->setBool("Boost", boosting);
    for (const auto& slot : crowd)
        if (slot && slot->anim) slot->anim->setBool("Boost", boosting);
}

} // namespace game
