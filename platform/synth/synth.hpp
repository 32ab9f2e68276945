#pragma once
// The game's sounds are made at start by a small synthesiser instead of shipped as files:
// two music loops (drums, bass and a melody) and short enveloped effects. Clips are mono
// floats in [-1, 1]; music loops are rendered circularly so that their end flows into their
// start without a click.

#include <optional>
#include <string_view>
#include <vector>

namespace platform {

struct AudioClip {
    int sampleRate = 44100;
    std::vector<float> samples;
    bool loopable = false; // the end continues seamlessly into the start

    double seconds() const {
        return static_cast<double>(samples.size()) / static_cast<double>(sampleRate);
    }
};

// Sounds mixed into a clip of fixed length. In a loop, what rings past the end continues at the
// start, so the loop wraps without a click; otherwise it is cut off.
class MixBuffer {
public:
    MixBuffer(int sampleRate, double seconds, bool loop);
    void add(double atSeconds, const std::vector<float>& sound, float gain);
    // The mix, scaled to the given peak.
    AudioClip finish(float peak) &&;

private:
    int rate_;
    bool loop_;
    std::vector<float> samples_;
};

// The clip the game knows by this name ("music_main", "click", ...), or nothing.
std::optional<AudioClip> synthesizeClip(std::string_view name, int sampleRate);

// Beats a minute of a music loop made here; 0 for a clip that is no music.
double musicTempo(std::string_view name);

// A short neutral tone, played for a clip name that has no recipe.
AudioClip neutralBlip(int sampleRate);

// The clip's value at a fractional sample position, linearly interpolated; a loopable clip
// wraps around, any other clip is silent outside its samples.
float sampleAt(const AudioClip& clip, double position);

// The clip played `pitch` times faster (and higher): pitch 2 halves its length.
AudioClip resample(const AudioClip& clip, double pitch);

} // namespace platform
