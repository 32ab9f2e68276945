#pragma once
// The settings panel: the sound and music switches, text size and motion, the two ad switches,
// how numbers read, the language, the way to the statistics page (built here too), and the
// play-screen button that opens it.

namespace engine {
class Object;
class AudioListener;
} // namespace engine

namespace game {

class AdsSettingsMenu;
class DisplaySettingsMenu;
class Builder;
class PlayMenu;
class SoundSettingsMenu;
class NumberSettingsMenu;
class LanguageSettingsMenu;
class StatsMenu;

struct SettingsParts {
    AdsSettingsMenu& ads;
    SoundSettingsMenu& sound;
    DisplaySettingsMenu& display;
    NumberSettingsMenu& numbers;
    LanguageSettingsMenu& language;
    StatsMenu& stats;
};

SettingsParts buildSettingsMenu(const Builder& b, engine::Object& canvas, PlayMenu& playMenu,
                                engine::AudioListener& listener);

} // namespace game
