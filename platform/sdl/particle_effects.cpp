/*
 * Keeps the live particles of each particle system, filled and moved by advance() and read back
 * through particlesOf(). A call marks the emitters whose systems are switched on, creates the
 * particles due and moves them, then empties the unmarked emitters and forgets those whose objects
 * are gone. Emitters are found by the system's address but checked by the object's serial, since a
 * new system may sit at an old address. prewarm() runs the same two steps, emit() and move(), to
 * fill in time that passed before the first call.
 */
#include "platform/sdl/particle_effects.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr std::size_t kMostParticles = 200;
constexpr float kParticleSize = 28;

} // namespace

void ParticleEffects::emit(Emitter& emitter, const engine::ParticleSystem& system, int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const engine::Object& o = system.object();
    const engine::Rect area = o.worldRect();
    const engine::Vec3 scale = o.worldScale();
    for (int i = 0; i < count && emitter.live.size() < kMostParticles; ++i) {
        // Mostly upwards, spread over the system's cone.
        const float angle = (unit(random_) - 0.5f) * system.spread * 3.14159265f / 180.0f;
        const float speed = system.speed * (0.5f + 0.5f * unit(random_));
        Particle p;
        p.position = {area.x + area.w * unit(random_), area.y + area.h * unit(random_)};
        p.velocity = {std::sin(angle) * speed, -std::cos(angle) * speed};
        p.lifetime = std::max(0.05f, system.lifetime * (0.7f + 0.3f * unit(random_)));
        p.size = kParticleSize * std::abs(scale.y) * (0.7f + 0.3f * unit(random_));
        p.angle = (unit(random_) - 0.5f) * 40.0f;
        p.spin = (unit(random_) - 0.5f) * 180.0f;
        emitter.live.push_back(p);
    }
}

void ParticleEffects::move(Emitter& emitter, float deltaTime, float gravity) {
    for (Particle& p : emitter.live) {
        p.age += deltaTime;
        p.position = p.position + p.velocity * deltaTime;
        // Drag, cut off at 0 so that a step longer than 1.25 seconds cannot turn the motion round.
        p.velocity = p.velocity * std::max(0.0f, 1.0f - 0.8f * deltaTime);
        p.velocity.y += gravity * deltaTime;
        p.angle += p.spin * deltaTime;
    }
    std::erase_if(emitter.live, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleEffects::prewarm(Emitter& emitter, const engine::ParticleSystem& system,
                              float seconds) {
    // Small steps give the particles different ages; one long step would send them all out at
    // once.
    constexpr float kStep = 1.0f / 30.0f;
    for (float t = 0; t < seconds; t += kStep) {
        emitter.owed += system.rate * kStep;
        const int due = static_cast<int>(emitter.owed);
        emitter.owed -= static_cast<float>(due);
        emit(emitter, system, due);
        move(emitter, kStep, system.gravity);
    }
}

void ParticleEffects::advance(const engine::Scene& scene, float deltaTime) {
    const bool first = !started_;
    started_ = true;
    for (auto& [system, emitter] : emitters_)
        emitter.visited = false;
    for (const engine::Object* o : scene.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            const auto* system = dynamic_cast<const engine::ParticleSystem*>(c.get());
            if (!system || !system->enabled) continue;
            Emitter& e = emitters_[system];
            if (e.object != o->serial()) {
                e = Emitter{};
                e.object = o->serial();
                e.id = o->id();
                // In the first picture what played before is over, and what plays on is
                // under way.
                if (first) {
                    // The current count is taken as seen, so that an earlier play does not pass
                    // for a new one below.
                    e.playsSeen = system->playCount;
                    // One lifetime is enough: what was sent out earlier would be gone by now.
                    if (system->playing && system->loop) prewarm(e, *system, system->lifetime);
                    // A timed burst still under way shows what it has sent out so far.
                    const auto since = static_cast<float>(scene.time().time - system->startedAt());
                    if (system->playing && !system->loop && system->duration > 0 &&
                        since < system->duration + system->lifetime) {
                        // With a duration of 2 and a lifetime of 1, a play 2.5 seconds ago is
                        // rebuilt as 2 seconds of sending out and 0.5 of movement alone.
                        e.sincePlay = std::max(0.0f, since);
                        prewarm(e, *system, std::min(since, system->duration));
                        move(e, std::max(0.0f, since - system->duration), system->gravity);
                    }
                }
            }
            e.visited = true;
            const bool replayed = system->playCount != e.playsSeen;
            e.playsSeen = system->playCount;
            e.sincePlay = replayed ? 0.0f : e.sincePlay + deltaTime;
            const bool emitting =
                system->loop || (system->duration > 0 && e.sincePlay < system->duration);
            if (system->playing && emitting) {
                // Fractions carry over: a rate of 20 with frames of 0.016 seconds owes 0.32 each
                // time, so the fourth frame sends out one and keeps 0.28.
                e.owed += system->rate * deltaTime;
                const int due = static_cast<int>(e.owed);
                e.owed -= static_cast<float>(due);
                emit(e, *system, due);
            } else if (system->playing && replayed && system->duration <= 0) {
                // A system that does not loop plays one burst per play().
                emit(e, *system, std::max(1, static_cast<int>(std::lround(system->rate))));
            }
            // Runs even when nothing is sent out, so that particles already out finish their
            // lives.
            move(e, deltaTime, system->gravity);
        }
    }
    // A switched-off system shows nothing but keeps count of its plays; a destroyed one goes.
    for (auto& [system, emitter] : emitters_)
        if (!emitter.visited) emitter.live.clear();
    std::erase_if(emitters_, [&](const auto& entry) {
        // Looked up by id and serial, not through the pointer, whose system may no longer exist.
        return scene.object(entry.second.id, entry.second.object) == nullptr;
    });
}

const std::vector<Particle>&
ParticleEffects::particlesOf(const engine::ParticleSystem& system) const {
    static const std::vector<Particle> none;
    auto it = emitters_.find(&system);
    // The reference is to the emitter's own list, which the next advance() changes.
    return it == emitters_.end() || it->second.object != system.object().serial() ? none
                                                                                  : it->second.live;
}

} // namespace platform
