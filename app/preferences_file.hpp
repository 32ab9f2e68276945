#pragma once
// The player's preferences as a small JSON file in the user's config folder:
//   {"sound": true, "music": true, "window": {"width": 540, "height": 960}, "fullscreen": false,
//    "numbers": "short", "textSize": "large", "reduceMotion": true}
// Every key may be missing (its default holds); other keys are left alone. A file that cannot
// be read as preferences is never overwritten: it is moved aside as "<file>.damaged-<time>",
// the player is told in one line, and the defaults hold.

#include "platform/preferences.hpp"

#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

// what() is "NAME:LINE:COLUMN: what".
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

platform::Preferences parsePreferences(std::string_view text, const std::string& nameForErrors);
std::string formatPreferences(const platform::Preferences& preferences);

// $XDG_CONFIG_HOME/riffhouse/preferences.json, else $HOME/.config/riffhouse/preferences.json;
// empty when neither is set (the preferences then last as long as the program).
std::filesystem::path defaultPreferencesPath();

class PreferencesFile final : public platform::PreferencesStore {
public:
    // Reads the file (a missing one holds the defaults); problems go to `log` as one line.
    PreferencesFile(std::filesystem::path path, std::ostream& log);

    const platform::Preferences& get() const override { return value_; }
    // Writes the whole file anew (through a temporary beside it); a failure is told once.
    void set(const platform::Preferences& preferences) override;

private:
    std::filesystem::path path_;
    std::ostream& log_;
    platform::Preferences value_;
    bool toldFailure_ = false;
};

} // namespace app
