#pragma once
// The beat of the music the scene plays, for motions that move in time with it: the music
// source (AudioSource::music) that plays, its loop's tempo and its pitch (a boost plays the
// loop faster). A restart of the music lands on the next whole beat; without music the clock
// counts a steady two beats a second.

#include "platform/engine.hpp"

namespace platform {

class BeatClock {
public:
    void advance(const engine::Scene& scene, float deltaTime);
    double beat() const { return beat_; }
    void reset() { *this = BeatClock{}; }

private:
    std::uint64_t source_ = 0; // the serial number of the music's object
    int playsSeen_ = -1;
    double beat_ = 0;
};

} // namespace platform
