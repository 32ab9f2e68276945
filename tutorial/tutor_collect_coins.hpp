#pragma once
// A progress bar on a tutorial panel that fills as cash comes in and runs its action once the
// player holds 500; its text counts the cash the player holds, which may be more already.

#include "platform/engine.hpp"

#include <functional>

namespace game {

class Tutorial;

class TutorCollectCoins : public engine::Component {
public:
    static constexpr float kCashGoal = 500;

    engine::Ref<engine::Slider> progress;
    engine::Ref<engine::Text> text;
    std::function<void()> func;
    bool isActive = false;
    engine::Ref<Tutorial> tutor; // reaches the game's cash

    // The text counts from the first frame the tip shows.
    void onEnable() override {
        isActive = true;
        update();
    }
    void onDisable() override { isActive = false; }
    void update() override;
};

} // namespace game
