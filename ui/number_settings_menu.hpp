#pragma once
// The settings panel's "Numbers" switch: how large numbers read (the thousands style, the
// short scale, scientific). A player's preference for this computer, kept with the sound
// switches; a change shows at once on every text that shows a number.

#include "platform/ecs.hpp"
#include "platform/engine.hpp"
#include "platform/preferences.hpp"

namespace core {
class Services;
}

namespace game {

class NumberSettingsMenu : public engine::Component {
public:
    engine::Ref<engine::Text> caption;
    platform::PreferencesStore* preferences = nullptr; // set by the program before the start
    core::Services* services = nullptr;                // set at the menus' set-up
    ecs::World* world = nullptr;

    void start() override;
    // The next style, kept in the preferences.
    void Cycle();

private:
    void ShowCaption();
};

} // namespace game
