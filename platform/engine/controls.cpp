/*
 * Samples curves and stamps starts and changes with the scene time at that moment, or 0 while
 * unattached.
 */
#include "platform/engine/controls.hpp"

#include "platform/engine/scene.hpp"

namespace engine {

float Curve::evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        if (t <= t1) {
            // With keys (0, 0), (0.5, 10) and (1, 4), t = 0.75 lies halfway through the last
            // segment and gives 10 - 6 * 0.5 = 7.
            const auto& [t0, v0] = keys[i - 1];
            const float span = t1 - t0;
            return span > 0 ? v0 + (v1 - v0) * ((t - t0) / span) : v1;
        }
    }
    return keys.back().second;
}

void Animation::play() {
    playing = true;
    startedAt_ = attached() ? scene().time().time : 0.0;
}

void ParticleSystem::play() {
    playing = true;
    ++playCount;
    startedAt_ = attached() ? scene().time().time : 0.0;
}

void AudioSource::play() {
    playing_ = true;
    ++playCount_;
    startedAt_ = attached() ? scene().time().time : 0.0;
}

void Animator::setBool(const std::string& name, bool value) {
    Parameter& p = bools_[name];
    // A negative changedAt marks a parameter never set, so a first setBool with false is still
    // stamped although the value stays false.
    if (p.value == value && p.changedAt >= 0) return;
    p.value = value;
    p.changedAt = attached() ? scene().time().time : 0.0;
}

} // namespace engine
