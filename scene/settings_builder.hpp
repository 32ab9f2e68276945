#pragma once
// The settings panel: the sound and music switches, the two ad switches, how numbers read,
// and the play-screen button that opens it.

namespace engine {
class Object;
class AudioListener;
} // namespace engine

namespace game {

class AdsSettingsMenu;
class Builder;
class PlayMenu;
class SoundSettingsMenu;
class NumberSettingsMenu;

struct SettingsParts {
    AdsSettingsMenu& ads;
    SoundSettingsMenu& sound;
    NumberSettingsMenu& numbers;
};

SettingsParts buildSettingsMenu(const Builder& b, engine::Object& canvas, PlayMenu& playMenu,
                                engine::AudioListener& listener);

} // namespace game
