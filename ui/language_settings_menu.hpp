#pragma once
// The settings panel's "Language" switch: English and every language with a catalogue, in
// turn. Kept in the preferences; a change shows at once on every text, rows made long before
// included, and numbers take the language's decimal separator.

#include "platform/ecs.hpp"
#include "platform/engine.hpp"
#include "platform/preferences.hpp"

namespace core {
class Services;
}

namespace game {

class LanguageSettingsMenu : public engine::Component {
public:
    engine::Ref<engine::Text> caption;
    platform::PreferencesStore* preferences = nullptr; // set by the program before the start
    core::Services* services = nullptr;                // set at the menus' set-up
    ecs::World* world = nullptr;

    void start() override;
    // The next language, kept in the preferences.
    void Cycle();

private:
    void ShowCaption();
};

} // namespace game
