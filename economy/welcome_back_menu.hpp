#pragma once
// The welcome-back panel: what the band earned while the game was closed. Its one button
// takes the cash and closes the panel; until then the earnings wait (see
// core::Progress::awayPending).

#include "core/language.hpp"
#include "platform/ecs.hpp"
#include "platform/engine.hpp"

namespace core {
class Services;
}

namespace game {

class WelcomeBackMenu : public engine::Component {
public:
    engine::Ref<engine::Text> awayText;       // how long the player was away
    engine::Ref<engine::Text> earningsText;   // what the fans earned meanwhile
    engine::Ref<engine::Text> capText;        // shown when the time away was more than counts
    engine::Ref<engine::Button> doubleButton; // doubles the earnings for a watched ad, once
    ecs::World* world = nullptr;
    core::Services* services = nullptr;
    float earnings = 0;

    // The panel is the menu's first child.
    // `counted` of the `secondsAway` earned; the rest was beyond the cap.
    void Show(float cash, double secondsAway, double counted);
    bool IsShown() const;
    // Adds the earnings to the cash, saves them, and closes the panel.
    void Collect();
    // Asks for a rewarded ad; a watched one doubles what the panel pays.
    void Ads();
    void Double();

private:
    void ShowEarnings();
};

// "45 min", "3 h 20 min", "27 h".
std::string AwayText(const core::Language& language, double seconds);

} // namespace game
