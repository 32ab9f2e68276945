#pragma once
// The player's own choices for this computer, kept apart from the game's progress: the sound
// and music switches, how numbers and texts read, less motion and the window's size. The program
// keeps them in a small file in the user's config folder (app/preferences_file.hpp); tests keep
// them in memory.

#include <string>

namespace platform {

struct Preferences {
    bool sound = true;
    bool music = true;
    int windowWidth = 0; // 0: no size remembered
    int windowHeight = 0;
    bool fullscreen = false;
    // How large numbers read: "thousands", "short" or "scientific".
    std::string numbers = "thousands";
    // The language chosen in the settings ("de"); empty: the system's.
    std::string language;
    // How large texts are drawn: "normal" or "large".
    std::string textSize = "normal";
    // Bouncing, swinging and confetti held still; every change still shows.
    bool reduceMotion = false;
    bool operator==(const Preferences&) const = default;
};

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    virtual const Preferences& get() const = 0;
    // Keeps the choices at once.
    virtual void set(const Preferences& preferences) = 0;
};

class MemoryPreferences final : public PreferencesStore {
public:
    const Preferences& get() const override { return value_; }
    void set(const Preferences& preferences) override { value_ = preferences; }

private:
    Preferences value_;
};

} // namespace platform
