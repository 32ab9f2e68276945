#include "platform/sdl/beat_clock.hpp"

#include "platform/synth/synth.hpp"

#include <cmath>

namespace platform {
namespace {

constexpr double kBeatsWithoutMusic = 2;

const engine::AudioSource* playingMusic(const engine::Scene& scene) {
    for (const engine::AudioSource* source : scene.audioSources())
        if (source->music && source->enabled && source->playing() &&
            source->object().activeInHierarchy())
            return source;
    return nullptr;
}

} // namespace

void BeatClock::advance(const engine::Scene& scene, float deltaTime) {
    const engine::AudioSource* music = playingMusic(scene);
    const double tempo = music ? musicTempo(music->clip) : 0;
    if (!music || tempo <= 0) {
        beat_ += deltaTime * kBeatsWithoutMusic;
        return;
    }
    if (music->object().serial() != source_) {
        // Met while it plays (a first drawing): as far in as it has played.
        source_ = music->object().serial();
        playsSeen_ = music->playCount();
        beat_ = (scene.time().time - music->startedAt()) * tempo / 60.0 * music->pitch;
    } else if (music->playCount() != playsSeen_) {
        playsSeen_ = music->playCount();
        // The loop starts on a beat: the next whole one, so that nothing jumps back.
        beat_ = std::ceil(beat_);
    }
    beat_ += deltaTime * tempo / 60.0 * music->pitch;
}

} // namespace platform
