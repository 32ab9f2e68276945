/*
 * Moves the game to the next available language and renews what depends on it. Cycle switches the
 * language and separator first, then stores the choice, and only then has texts and numbers
 * redrawn, so they are built with the new settings.
 */
#include "ui/language_settings_menu.hpp"

#include "core/caption.hpp"
#include "core/components/ui.hpp"
#include "core/services.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

void LanguageSettingsMenu::start() {
    ShowCaption();
}

void LanguageSettingsMenu::Cycle() {
    if (!services) return;
    core::Language& language = services->language;
    const std::vector<std::string> codes = language.available();
    const auto at = std::find(codes.begin(), codes.end(), language.code());
    // With codes a, b, c, b leads to c, while c or an unlisted code leads to a. The list must not
    // be empty.
    const std::string next = at == codes.end() || at + 1 == codes.end() ? codes.front() : *(at + 1);
    // Read before it is overwritten, since the change notice below carries the old separator.
    const std::string separatorBefore = services->numberFormat.decimalSeparator;
    language.use(next);
    services->numberFormat.decimalSeparator = language.decimalSeparator();
    if (preferences) {
        platform::Preferences chosen = preferences->get();
        chosen.language = language.code();
        preferences->set(chosen);
    }
    core::sayAgain(object().scene());
    // The numbers written without words follow as after a change of the numbers' style.
    if (world) {
        auto& changed = world->add<core::NumberStyleChangedData>(world->newEntity());
        changed.before = services->numberFormat.style;
        changed.beforeSeparator = separatorBefore;
    }
    ShowCaption();
}

void LanguageSettingsMenu::ShowCaption() {
    if (!services || !caption) return;
    const core::Services* s = services;
    core::say(*caption, [s] { return s->language.tr("🌐 Language: {0}", s->language.name()); });
}

} // namespace game
