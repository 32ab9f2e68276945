/*
 * Switches text size and motion in the scene's looks, stores the choice and renews the captions.
 * Both toggles change the looks first and then call Keep, which reads them back from there.
 */
#include "ui/display_settings_menu.hpp"

#include "core/caption.hpp"

namespace game {

void DisplaySettingsMenu::start() {
    ShowCaptions();
}

void DisplaySettingsMenu::ToggleTextSize() {
    engine::Looks& looks = scene().looks();
    // Any scale above 1 counts as large, so a press then returns to exactly 1.
    looks.textScale = looks.textScale > 1 ? 1.0f : engine::kLargeTextScale;
    Keep();
}

void DisplaySettingsMenu::ToggleMotion() {
    engine::Looks& looks = scene().looks();
    looks.stillMotion = !looks.stillMotion;
    Keep();
}

void DisplaySettingsMenu::Keep() {
    const engine::Looks& looks = scene().looks();
    if (preferences) {
        // Starts from the stored set, so the other preferences survive the write.
        platform::Preferences chosen = preferences->get();
        chosen.textSize = engine::textSizeName(looks.textScale);
        chosen.reduceMotion = looks.stillMotion;
        preferences->set(chosen);
    }
    ShowCaptions();
}

void DisplaySettingsMenu::ShowCaptions() {
    const engine::Looks& looks = scene().looks();
    // Either label may be unset and is then skipped.
    if (textSizeText)
        core::sayWords(*textSizeText, looks.textScale > 1 ? core::words("🔠 Text: Large")
                                                          : core::words("🔡 Text: Normal"));
    if (motionText)
        core::sayWords(*motionText, looks.stillMotion ? core::words("🧘 Motion: Less")
                                                      : core::words("💃 Motion: Full"));
}

} // namespace game
