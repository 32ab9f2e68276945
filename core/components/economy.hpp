#pragma once
// Cash, fans and the play screen that shows them.

#include "core/components/common.hpp"

namespace game {
class X2CashButton;
} // namespace game

namespace core {

struct X2Data : iData {
    bool isOnPouse = false;
    bool cooled = false; // the end of a cool-down, not of a period
};

struct X2FreeData : iData {};

struct PlayViewData : iData {
    Ref<engine::Text> cash;
    Ref<engine::Text> fans;
    Ref<engine::Text> cashByFan;
    Ref<engine::Text> popularity;
    Ref<engine::Image> progress;
    Ref<game::X2CashButton> x2;
    Ref<engine::Button> location;
    ObjectRef crowdParticle;
};

struct AddCashTag : iData {};
struct UpdateCashTag : iData {};
struct UpdateFunTag : iData {};
struct UpdateButtonsTag : iData {};

// The game started after the player was away this long: the earnings are worked out once the
// income per second is known (AwayIncomeSystem).
struct AwayIncomeData : iData {
    float seconds = 0;
};

} // namespace core
