#pragma once
// The game's sound for a film, mixed offline in step with the frames instead of played on a
// device: the scene's audio sources are followed as the window's speaker follows them (clips
// that start and stop with their play counts, pitch bends, one-shots on a pool of voices, the
// listener's switches), and the mix of each stretch of film time is handed out as samples.
// The same frames give the same samples on every machine.

#include "app/film/sound_limiter.hpp"
#include "platform/engine.hpp"
#include "platform/synth/synth.hpp"

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app {

class FilmAudio {
public:
    static constexpr int kSampleRate = 44100;

    // Names a clip the synthesiser does not know once on `log`.
    explicit FilmAudio(std::ostream& log) : log_(log) {}

    // The mono mix from where the last call ended up to `seconds` of film time, kept under
    // SoundLimiter::kCeiling.
    std::vector<float> mixUntil(double seconds);
    // After a frame: what the scene's sources now ask for plays from here on.
    void follow(engine::Scene& scene);
    // A new scene (a restart): whatever played stops.
    void clear();

private:
    struct Voice {
        std::shared_ptr<const platform::AudioClip> clip;
        bool loop = false;
        double position = 0;
        float pitch = 1;
        float volume = 1;
        bool finished = false;
    };
    struct Followed {
        std::uint64_t object = 0; // the serial number of the source's object
        int playsSeen = 0;
        std::optional<Voice> voice;
        bool seen = false;
    };

    std::shared_ptr<const platform::AudioClip> clip(const std::string& name);
    static float next(Voice& voice);

    std::ostream& log_;
    std::map<std::string, std::shared_ptr<const platform::AudioClip>> clips_;
    std::set<std::string> unknown_;
    std::map<const engine::AudioSource*, Followed> followed_;
    std::deque<Voice> oneShots_;
    std::int64_t mixed_ = 0; // samples handed out so far
    SoundLimiter limiter_{kSampleRate};
};

} // namespace app
