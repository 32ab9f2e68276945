#pragma once
// While cash is doubled the cash counter says so: a "×2" sign on it, and its income line in
// gold. The doubled-cash control tells the period: its countdown shows, without the "FREE"
// of the cool-down that follows a free period.

#include "platform/engine.hpp"

namespace game {

class X2CashButton;

class DoubledCashSign : public engine::Component {
public:
    engine::Ref<X2CashButton> x2;
    engine::Ref<engine::Object> sign;
    engine::Ref<engine::Text> rate;
    engine::Color normal;
    engine::Color doubled;

    void update() override;

private:
    bool shown_ = false;
};

} // namespace game
