#include "ui/stage_mood.hpp"

#include "economy/crowd_body.hpp"

#include <algorithm>

namespace game {

void StageMood::update() {
    const bool recording = camera && camera->getBool("Rec");
    const bool boosting = std::any_of(
        boostEffects.begin(), boostEffects.end(),
        [](const engine::Ref<engine::ParticleSystem>& fx) { return fx && fx->playing; });
    // Told only when the mood changes: a frame of the game costs next to nothing here. Fans
    // join the crowd after a song, never during its boost, so they start with the mood right.
    if (recording == recording_ && boosting == boosting_) return;
    recording_ = recording;
    boosting_ = boosting;
    stage->setBool("Rec", recording);
    stage->setBool("Boost", boosting);
    for (const auto& slot : crowd)
        if (slot && slot->anim) slot->anim->setBool("Boost", boosting);
}

} // namespace game
