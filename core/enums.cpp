/*
 * Turns enum values into fixed words through switches, and reads number styles back by comparing
 * with those same words, so both directions share one spelling.
 */
#include "core/enums.hpp"

namespace core {

std::string_view name(PlayerType v) {
    switch (v) {
    case PlayerType::none:
        return "none";
    case PlayerType::GuitarPlayer:
        return "GuitarPlayer";
    case PlayerType::PianoPlayer:
        return "PianoPlayer";
    case PlayerType::DJMixerPlayer:
        return "DJMixerPlayer";
    case PlayerType::DancerFirst:
        return "DancerFirst";
    case PlayerType::DancerSecond:
        return "DancerSecond";
    case PlayerType::DancerThird:
        return "DancerThird";
    case PlayerType::PremiumChar01:
        return "PremiumChar01";
    case PlayerType::PremiumChar02:
        return "PremiumChar02";
    case PlayerType::Wallpaper:
        return "Wallpaper";
    case PlayerType::Enviroment:
        return "Enviroment";
    }
    // Reached only by a number outside the enum, such as one cast from an integer; the switch has
    // no default, so a compiler can warn about a missing case.
    return "none";
}

std::string_view name(AdsType v) {
    // Every value other than rewarded, even one out of range, reads as interstitial.
    return v == AdsType::rewarded ? "rewarded" : "interstitial";
}

std::string_view name(AdsPlacementType v) {
    switch (v) {
    case AdsPlacementType::none:
        return "none";
    case AdsPlacementType::band:
        return "band";
    case AdsPlacementType::instruments:
        return "instruments";
    case AdsPlacementType::style:
        return "style";
    case AdsPlacementType::locationItems:
        return "locationItems";
    case AdsPlacementType::song:
        return "song";
    case AdsPlacementType::x2cash:
        return "x2cash";
    case AdsPlacementType::recording:
        return "recording";
    case AdsPlacementType::packageBonus:
        return "packageBonus";
    case AdsPlacementType::bonus:
        return "bonus";
    }
    return "none";
}

std::string_view name(NumberStyle style) {
    switch (style) {
    case NumberStyle::shortScale:
        return "short";
    case NumberStyle::scientific:
        return "scientific";
    case NumberStyle::thousands:
        // Leaves for the shared return below, so an out-of-range style also reads as thousands.
        break;
    }
    return "thousands";
}

// "short" gives shortScale; an unknown or differently cased word gives nullopt, leaving the
// fallback to the caller. A new style must join this list to be read back.
std::optional<NumberStyle> numberStyleNamed(std::string_view name) {
    for (NumberStyle style :
         {NumberStyle::thousands, NumberStyle::shortScale, NumberStyle::scientific})
        if (name == core::name(style)) return style;
    return std::nullopt;
}

} // namespace core
