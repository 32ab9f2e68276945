#pragma once
// The first-run hint on the recording page: "tap to boost". The first tap (the pointer's
// release or Space) tells the tutorial; the boost hint goes once the bar is full, the whole
// hint once the song is nearly recorded.

#include "platform/engine.hpp"

namespace game {

class Tutorial;

class recTooltip : public engine::Component {
public:
    engine::Ref<Tutorial> tutor;
    bool _isActive = true;
    engine::Ref<engine::Slider> progress; // the recording bar
    engine::Ref<engine::Slider> Booster;  // the boost bar
    engine::Ref<engine::Object> popUp;    // the hint panel
    engine::Ref<engine::Object> hand;

    void update() override;
    void onDisable() override { _isActive = true; }
};

} // namespace game
