#pragma once
// The start of a world tour as a moment: a banner drops in with the tour and its bonus while
// confetti bursts, and goes after a few seconds. It covers nothing: the game goes on under it.

#include "platform/engine.hpp"

#include <string>
#include <vector>

namespace game {

class TourCheer : public engine::Component {
public:
    engine::Ref<engine::Object> banner;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> line;
    std::vector<engine::Ref<engine::ParticleSystem>> confetti;
    float showFor = 4.0f;

    void Cheer(const std::string& titleText, const std::string& lineText);
    void update() override;

private:
    float left_ = 0;
};

} // namespace game
