/*
 * Scales samples one at a time, carrying the gain from each to the next.
 */
#include "app/film/sound_limiter.hpp"

#include <algorithm>
#include <cmath>

namespace app {

SoundLimiter::SoundLimiter(int sampleRate)
    : recovery_(1 - std::exp(-1 / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

float SoundLimiter::next(float sample) {
    gain_ += (1 - gain_) * recovery_;
    const float level = std::abs(sample);
    // At gain 1, a sample of 1.5 drops the gain to 0.5.
    if (level * gain_ > kCeiling) gain_ = kCeiling / level;
    return std::clamp(sample * gain_, -kCeiling, kCeiling);
}

} // namespace app
