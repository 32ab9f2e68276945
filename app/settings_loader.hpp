#pragma once
// Reads the settings file: one JSON object with exactly the keys
//   sdkKey                86 characters of letters, digits, '-' and '_'
//   interstitialAdUnitId  16 lower-case hexadecimal digits (the same for the two below)
//   rewardedAdUnitId
//   bannerAdUnitId
//   analyticsApiKey       hexadecimal digits in the form 8-4-4-4-12
// The values are secrets of the game's accounts: errors show them masked (maskSecret).

#include "rewards/ads_settings.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

// what() is "PATH:LINE:COLUMN: what" (1-based, columns in characters), or "PATH: cannot read
// the file".
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

game::AdsSettings loadSettings(const std::string& path);
// `nameForErrors` stands for the file in error messages.
game::AdsSettings parseSettings(std::string_view text, const std::string& nameForErrors);
// settings.json in the folder of the tuning file.
std::string defaultSettingsPath(const std::string& tuningPath);

} // namespace app
