#pragma once
// The settings panel's "Text size" and "Reduce motion" switches: how the screen is drawn for
// this player (the scene's engine::Looks, which the program sets from the preferences before
// the start), kept with the other preferences and shown at once.

#include "platform/engine.hpp"
#include "platform/preferences.hpp"

namespace game {

class DisplaySettingsMenu : public engine::Component {
public:
    engine::Ref<engine::Text> textSizeText;
    engine::Ref<engine::Text> motionText;
    platform::PreferencesStore* preferences = nullptr; // set by the program before the start

    void start() override;
    // Normal text, large text.
    void ToggleTextSize();
    // Full motion, reduced motion.
    void ToggleMotion();

private:
    void Keep();
    void ShowCaptions();
};

} // namespace game
