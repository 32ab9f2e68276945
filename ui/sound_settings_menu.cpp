/*
 * Keeps the audio listener, the stored preferences and the two labels in step: a toggle builds the
 * new choice, stores it if there is a store, and hands it to Apply.
 */
#include "ui/sound_settings_menu.hpp"

#include <string>

namespace game {
namespace {

const char* onOff(bool on) {
    return on ? "On" : "Off";
}

} // namespace

void SoundSettingsMenu::start() {
    // Without a store the listener and labels stay as they are until the first toggle.
    if (preferences) Apply(preferences->get());
}

void SoundSettingsMenu::ToggleSound() {
    platform::Preferences chosen = preferences ? preferences->get() : platform::Preferences{};
    // Both switches are taken from the listener, so flipping one carries over the other as it is
    // heard now.
    chosen.sound = !listener->sounds;
    chosen.music = listener->music;
    if (preferences) preferences->set(chosen);
    Apply(chosen);
}

void SoundSettingsMenu::ToggleMusic() {
    platform::Preferences chosen = preferences ? preferences->get() : platform::Preferences{};
    chosen.sound = listener->sounds;
    chosen.music = !listener->music;
    if (preferences) preferences->set(chosen);
    Apply(chosen);
}

void SoundSettingsMenu::Apply(const platform::Preferences& chosen) {
    listener->sounds = chosen.sound;
    listener->music = chosen.music;
    soundText->text = std::string(chosen.sound ? "🔊" : "🔇") + " Sound: " + onOff(chosen.sound);
    musicText->text = std::string(chosen.music ? "🎵" : "🔕") + " Music: " + onOff(chosen.music);
}

} // namespace game
