#pragma once
// The settings panel: the sound and music switches, the two ad switches, and the play-screen
// button that opens it.

namespace engine {
class Object;
class AudioListener;
} // namespace engine

namespace game {

class AdsSettingsMenu;
class Builder;
class PlayMenu;
class SoundSettingsMenu;

struct SettingsParts {
    AdsSettingsMenu& ads;
    SoundSettingsMenu& sound;
};

SettingsParts buildSettingsMenu(const Builder& b, engine::Object& canvas, PlayMenu& playMenu,
                                engine::AudioListener& listener);

} // namespace game
