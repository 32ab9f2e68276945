#pragma once
// The game's enumerations, stored as 32-bit integers with fixed values (saved and reported).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

enum class PlayerType : int32_t {
    none = -1,
    // The band's members, numbered from 0 in the order of kRoster; saves ("stl"n, "plr"n, ...)
    // and reports ("member_id") carry the number, so a new member takes the next one.
    GuitarPlayer = 0,
    PianoPlayer = 1,
    DJMixerPlayer = 2,
    DancerFirst = 3,
    DancerSecond = 4,
    DancerThird = 5,
    PremiumChar01 = 6,
    PremiumChar02 = 7,
    // Kinds of the tuning's records that are no member, numbered apart from the members so that
    // the band can grow. Nothing saves or reports these numbers (before, they were 8 and 9).
    Wallpaper = 1000,
    Enviroment = 1001,
};

// One kind of band member.
struct MemberKind {
    PlayerType type;
    bool premium; // hired for its own stars, with no item pages (premiumLevelStep in the tuning)
};

// The band's members in the order of their numbers: a new member is one record here, at the
// end. The band holds at most one of each, a spot on stage each.
inline constexpr std::array kRoster{
    MemberKind{PlayerType::GuitarPlayer, false},  MemberKind{PlayerType::PianoPlayer, false},
    MemberKind{PlayerType::DJMixerPlayer, false}, MemberKind{PlayerType::DancerFirst, false},
    MemberKind{PlayerType::DancerSecond, false},  MemberKind{PlayerType::DancerThird, false},
    MemberKind{PlayerType::PremiumChar01, true},  MemberKind{PlayerType::PremiumChar02, true},
};
inline constexpr int kBandMembers = static_cast<int>(kRoster.size());

// The tuning's records of kinds that are no member, after the members' records.
inline constexpr std::array kOtherKinds{PlayerType::Wallpaper, PlayerType::Enviroment};

static_assert(
    [] {
        for (std::size_t n = 0; n < kRoster.size(); ++n)
            if (static_cast<std::size_t>(kRoster[n].type) != n) return false;
        for (const PlayerType other : kOtherKinds)
            if (static_cast<int>(other) < kBandMembers) return false;
        return true;
    }(),
    "members are numbered 0, 1, ... in roster order, the other kinds apart");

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

// Saves are keyed by this number: PianoPlayer gives 1, hence the key "plr1".
inline int32_t number(PlayerType v) {
    return static_cast<int32_t>(v);
}

} // namespace core
