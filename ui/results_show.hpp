#pragma once
// The results page as a moment: when it opens, confetti bursts and the earned stars pop in
// one after another, centred in their row; while the fans count up, the number bounces with
// every step.

#include "platform/engine.hpp"

#include <string>
#include <vector>

namespace game {

class ResultsShow : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> confetti;
    engine::Ref<engine::Object> stars; // children: the star icons, each with an Animation
    float starStep = 46;               // from one star's centre to the next
    engine::Ref<engine::Text> fans;    // counts up while the fans flow in
    engine::Ref<engine::Animation> fansBounce;

    void onEnable() override;
    void update() override;

private:
    std::string shownFans_;
};

} // namespace game
