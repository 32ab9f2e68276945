#pragma once
// While cash is doubled the cash counter says so: a "×2" sign on it, and its income line in
// gold. The doubled period is the one timer of X2Data on the play view; its cool-down does
// not count.

#include "platform/engine.hpp"

namespace game {

class PlayMenu;

class DoubledCashSign : public engine::Component {
public:
    engine::Ref<PlayMenu> menu; // its world holds the period's timer
    engine::Ref<engine::Object> sign;
    engine::Ref<engine::Text> rate;
    engine::Color normal;
    engine::Color doubled;

    void update() override;

private:
    bool shown_ = false;
};

} // namespace game
