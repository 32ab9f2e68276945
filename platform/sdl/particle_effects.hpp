#pragma once
// What a playing ParticleSystem shows: sprites that leave its object, drift up and fade. The
// motion is the frontend's own (its own random numbers), so drawing never changes the game.

#include "platform/engine.hpp"

#include <random>
#include <unordered_map>
#include <vector>

namespace platform {

struct Particle {
    engine::Vec2 position; // canvas pixels
    engine::Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 28;
    float angle = 0; // degrees
    float spin = 0;  // degrees a second

    float alpha() const {
        const float t = lifetime > 0 ? age / lifetime : 1.0f;
        return 1.0f - t * t;
    }
};

class ParticleEffects {
public:
    // Emits from every playing system on an active object and moves every particle; the
    // particles of systems that went away or were switched off disappear. The first call
    // takes the scene as it stands: earlier plays are over, loops are under way.
    void advance(const engine::Scene& scene, float deltaTime);
    // Empty for a system that shows nothing.
    const std::vector<Particle>& particlesOf(const engine::ParticleSystem& system) const;
    void clear() {
        emitters_.clear();
        started_ = false;
    }

private:
    struct Emitter {
        std::uint64_t object = 0; // the serial number of the system's object
        engine::ObjectId id = -1; // and its id, which a later object may take
        int playsSeen = 0;
        float owed = 0;      // particles due but not yet emitted
        float sincePlay = 0; // seconds since the latest play()
        std::vector<Particle> live;
        bool visited = false;
    };
    void emit(Emitter& emitter, const engine::ParticleSystem& system, int count);
    void move(Emitter& emitter, float deltaTime, float gravity);
    // A system met while it plays shows as if it had played for `seconds` already.
    void prewarm(Emitter& emitter, const engine::ParticleSystem& system, float seconds);

    std::unordered_map<const engine::ParticleSystem*, Emitter> emitters_;
    std::minstd_rand random_{7};
    bool started_ = false;
};

} // namespace platform
