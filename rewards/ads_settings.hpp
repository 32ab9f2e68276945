#pragma once
// Identifiers of the outside services, read from the settings file. They are secrets of the
// game's accounts: nothing prints them in full (see maskSecret).

#include <string>
#include <string_view>

namespace game {

struct AdsSettings {
    std::string sdkKey;               // the ad service's key: 86 of [A-Za-z0-9_-]
    std::string interstitialAdUnitId; // ad unit ids: 16 lower-case hex digits
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    std::string analyticsApiKey; // 8-4-4-4-12 hex digits
};

// Every character but the last four replaced by '*'; values of eight characters or fewer
// are masked whole, since four of them would give most of the value away. A value longer
// than any id shows 96 stars and "...", so that a message quoting it stays one short line.
std::string maskSecret(std::string_view value);

} // namespace game
