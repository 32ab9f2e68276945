#pragma once
// The doubled-cash control of the play screen: the press button while income is normal, the
// countdown while a doubled period or its cool-down runs.

#include "platform/engine.hpp"

namespace game {

class X2CashButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Object> freeHolder; // shown during the cool-down after a free period
    engine::Ref<engine::Object> timer;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Object> notification;
    engine::Ref<engine::Text> text_x2;
    engine::Ref<engine::Image> timerCircle;

    // `nextDelay` is part of the control's interface but not used.
    void EnableTimer(bool isAdsDisabled, int nextDelay = 0);
    void DisableTimer();
    void SetDelay(int delay) { _delay = delay; }
    int GetDelay() const { return _delay; }

private:
    int _delay = 0; // length in seconds of the period on display
};

} // namespace game
