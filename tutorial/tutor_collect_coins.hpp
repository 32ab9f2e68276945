#pragma once
// A progress bar on a tutorial panel that fills as cash comes in and runs its action once the
// player holds 500.

#include "platform/engine.hpp"

#include <functional>

namespace game {

class Tutorial;

class TutorCollectCoins : public engine::Component {
public:
    static constexpr float kCashGoal = 500;

    engine::Ref<engine::Slider> progress;
    std::function<void()> func;
    bool isActive = false;
    engine::Ref<Tutorial> tutor; // reaches the game's cash

    void onEnable() override { isActive = true; }
    void onDisable() override { isActive = false; }
    void update() override;
};

} // namespace game
