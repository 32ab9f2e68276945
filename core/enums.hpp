#pragma once
// The game's enumerations, stored as 32-bit integers with fixed values (saved and reported).

#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

enum class PlayerType : int32_t {
    none = -1,
    GuitarPlayer = 0,
    PianoPlayer = 1,
    DJMixerPlayer = 2,
    DancerFirst = 3,
    DancerSecond = 4,
    DancerThird = 5,
    PremiumChar01 = 6,
    PremiumChar02 = 7,
    Wallpaper = 8,
    Enviroment = 9,
};

// The band's members are the kinds 0 to kBandMembers - 1: the most a band holds, a spot on
// stage each. The last member is named here only.
inline constexpr int kBandMembers = static_cast<int>(PlayerType::PremiumChar02) + 1;

enum class PlayerButtonState : int32_t { locked = 0, unlocked = 1, purchased = 2 };

enum class menuItemType : int32_t { instrum = 0, style = 1 };

enum class AdsType : int32_t { interstitial = 0, rewarded = 1 };

enum class AdsPlacementType : int32_t {
    none = 0,
    band = 1,
    instruments = 2,
    style = 3,
    locationItems = 4,
    song = 5,
    x2cash = 6,
    recording = 7,
    packageBonus = 8,
    bonus = 9,
};

std::string_view name(PlayerType v);
std::string_view name(AdsType v);
std::string_view name(AdsPlacementType v);

// The player's choice of how large numbers read.
enum class NumberStyle : int32_t {
    thousands,  // K, then M for everything above ("1000.0K" for a million, "1500000.0M")
    shortScale, // K, M, B, T, Qa, Qi, Sx, Sp, Oc, No, then aa, ab, ...: three digits
    scientific, // 1.23e12
};

// The name kept in the preferences file ("thousands", "short", "scientific"), and back.
std::string_view name(NumberStyle style);
std::optional<NumberStyle> numberStyleNamed(std::string_view name);

inline int32_t number(PlayerType v) {
    return static_cast<int32_t>(v);
}

} // namespace core
