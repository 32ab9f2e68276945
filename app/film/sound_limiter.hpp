#pragma once
// Keeps a film's mix under a ceiling while leaving whatever stays below it as it is: when a
// sample would go over, the gain drops at once to what that sample needs and then comes back
// over a release time, so loud moments are turned down smoothly instead of clipped. The
// ceiling leaves room for the sound encoder's ringing, which adds a little to the peaks.

namespace app {

class SoundLimiter {
public:
    static constexpr float kCeiling = 0.75f; // -2.5 dBFS
    static constexpr float kReleaseSeconds = 0.25f;

    explicit SoundLimiter(int sampleRate);
    float next(float sample);

private:
    float gain_ = 1;
    float recovery_; // the share of the way back to 1 the gain goes each sample
};

} // namespace app
