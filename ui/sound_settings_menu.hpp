#pragma once
// The sound and music switches of the settings panel. They are the player's preferences for
// this computer (platform/preferences.hpp), not progress: the save store keeps only the two
// ad switches. A switch takes effect at once through the scene's audio listener.

#include "platform/engine.hpp"
#include "platform/preferences.hpp"

namespace game {

class SoundSettingsMenu : public engine::Component {
public:
    engine::Ref<engine::Text> soundText;
    engine::Ref<engine::Text> musicText;
    engine::Ref<engine::AudioListener> listener;
    platform::PreferencesStore* preferences = nullptr; // set by the program before the start

    // Hears what the preferences say.
    void start() override;
    void ToggleSound();
    void ToggleMusic();

private:
    void Apply(const platform::Preferences& chosen);
};

} // namespace game
