/*
 * Keeps the audio listener, the stored preferences and the two captions in step. Both toggles
 * build a full record, store it if there is a store, and pass it to Apply, which sets the listener
 * and texts.
 */
#include "ui/sound_settings_menu.hpp"

#include "core/caption.hpp"
#include "core/language.hpp"

namespace game {
void SoundSettingsMenu::start() {
    if (preferences) Apply(preferences->get());
}

void SoundSettingsMenu::ToggleSound() {
    // Starting from the stored record keeps the number style. Both audio fields are then taken
    // from the listener, so the switches also work without a store.
    platform::Preferences chosen = preferences ? preferences->get() : platform::Preferences{};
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
    core::sayWords(*soundText,
                   chosen.sound ? core::words("🔊 Sound: On") : core::words("🔇 Sound: Off"));
    core::sayWords(*musicText,
                   chosen.music ? core::words("🎵 Music: On") : core::words("🔕 Music: Off"));
}

} // namespace game
