/*
 * Splits a length in seconds into clock fields, dropping fractions of a second.
 */
#include "songs/duration_text.hpp"

#include <cmath>
#include <fmt/format.h>

namespace game {

std::string DurationText(float d) {
    const float minutes = std::floor(d / 60.0f);
    if (minutes >= 61.0f) {
        // For 3725 seconds, minutes is 62, which gives 1 hour, 2 minutes and 3725 - 60 * 62 = 5
        // seconds: "1:02:05".
        const float hours = std::floor(minutes / 60.0f);
        const float m = std::floor(minutes - 60.0f * hours);
        const float s = std::floor(d - 60.0f * (60.0f * hours + m));
        return fmt::format("{}:{:02}:{:02}", static_cast<int>(hours), static_cast<int>(m),
                           static_cast<int>(s));
    }
    const float seconds = std::floor(d - 60.0f * minutes);
    return fmt::format("{}:{:02}", static_cast<int>(minutes), static_cast<int>(seconds));
}

} // namespace game
