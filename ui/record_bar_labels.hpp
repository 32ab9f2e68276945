#pragma once
// Says what the recording page's two bars are: the recording's progress, and the boost that
// taps charge (how full it is, and when it runs). It reads the bars and the boost icon the
// recording systems drive.

#include "core/language.hpp"
#include "platform/engine.hpp"

#include <string>

namespace game {

class RecordBarLabels : public engine::Component {
public:
    engine::Ref<engine::Slider> recording;
    engine::Ref<engine::Slider> boost;
    engine::Ref<engine::Image> boostIcon; // enabled while the boost runs
    engine::Ref<engine::Text> recordingLabel;
    engine::Ref<engine::Text> boostLabel;

    void update() override;
};

// The labels for these bar values.
std::string RecordingLabel(const core::Language& language, float progress);
std::string BoostLabel(const core::Language& language, float charge, bool boosting);

} // namespace game
