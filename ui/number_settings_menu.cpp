/*
 * Steps the number style held in the services, saves the choice and rewrites the caption. Cycle
 * changes the shared format first, because the saved name and the caption are both read back from
 * it.
 */
#include "ui/number_settings_menu.hpp"

#include "core/caption.hpp"
#include "core/components/ui.hpp"
#include "core/services.hpp"

#include <string>

namespace game {
namespace {

// An amount every style writes differently.
constexpr double kExample = 1.5e12;

core::NumberStyle next(core::NumberStyle style) {
    switch (style) {
    case core::NumberStyle::thousands:
        return core::NumberStyle::shortScale;
    case core::NumberStyle::shortScale:
        return core::NumberStyle::scientific;
    case core::NumberStyle::scientific:
        break;
    }
    return core::NumberStyle::thousands;
}

} // namespace

void NumberSettingsMenu::start() {
    ShowCaption();
}

void NumberSettingsMenu::Cycle() {
    if (!services) return;
    const core::NumberStyle before = services->numberFormat.style;
    services->numberFormat.style = next(before);
    if (preferences) {
        // Reads the whole record and writes it back, so the sound and music choices stay as they
        // were.
        platform::Preferences chosen = preferences->get();
        chosen.numbers = std::string(core::name(services->numberFormat.style));
        preferences->set(chosen);
    }
    // The old style travels with the event because NumberTextsSystem must rebuild the old wording
    // of each amount to find it in the texts.
    if (world) world->add<core::NumberStyleChangedData>(world->newEntity()).before = before;
    ShowCaption();
}

void NumberSettingsMenu::ShowCaption() {
    if (!services || !caption) return;
    const core::Services* s = services;
    core::say(*caption, [s] {
        return s->language.tr("🔢 Numbers: {0}", s->numberFormat.ConvertThousand(kExample));
    });
}

} // namespace game
