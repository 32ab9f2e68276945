/*
 * Turns the scene's audio sources into one stream of mono samples. follow() reads the sources
 * after a frame and starts, changes or drops voices; mixUntil() then sums those voices sample by
 * sample through the limiter, so a change made by follow() is heard from the next stretch on.
 * Synthesised clips are kept by name and shared among the voices that play them.
 */
#include "app/film/film_audio.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace app {
namespace {

// As many one-shots ring at once as the window's mixer has channels for; a new one takes the
// place of the oldest.
constexpr std::size_t kOneShotVoices = 24;

} // namespace

std::shared_ptr<const platform::AudioClip> FilmAudio::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    auto made = platform::synthesizeClip(name, kSampleRate);
    if (!made) {
        // insert() reports true for a new name only, which keeps the message to one per name. The
        // blip is then stored under that name like a real clip.
        if (unknown_.insert(name).second)
            log_ << "riffhouse: no sound named \"" << name << "\"; playing a blip instead\n";
        made = platform::neutralBlip(kSampleRate);
    }
    auto shared = std::make_shared<const platform::AudioClip>(std::move(*made));
    clips_.emplace(name, shared);
    return shared;
}

float FilmAudio::next(Voice& voice) {
    if (voice.finished) return 0;
    const platform::AudioClip& c = *voice.clip;
    const auto size = static_cast<double>(c.samples.size());
    const float s = platform::sampleAt(c, voice.position) * voice.volume;
    voice.position += voice.pitch;
    if (voice.loop) {
        voice.position = std::fmod(voice.position, size);
        // fmod keeps the sign, so a loop played backwards wraps by hand: position -10 in a clip of
        // 1000 samples becomes 990.
        if (voice.position < 0) voice.position += size;
    } else if (voice.position >= size || voice.position < 0) {
        voice.finished = true;
    }
    return s;
}

std::vector<float> FilmAudio::mixUntil(double seconds) {
    // Rounds the end on the film's whole time line, not each stretch, so errors do not add up:
    // calls at 0.125 s and 0.25 s give 5513 and 5512 samples, 11025 in all. A time already mixed
    // gives an empty result.
    const auto end = static_cast<std::int64_t>(std::llround(seconds * kSampleRate));
    std::vector<float> mix(static_cast<std::size_t>(std::max<std::int64_t>(end - mixed_, 0)));
    for (float& out : mix) {
        float s = 0;
        for (auto& [source, f] : followed_)
            if (f.voice) s += next(*f.voice);
        for (Voice& v : oneShots_)
            s += next(v);
        out = limiter_.next(s);
    }
    mixed_ += static_cast<std::int64_t>(mix.size());
    std::erase_if(oneShots_, [](const Voice& v) { return v.finished; });
    return mix;
}

// mixed_ stays as it is, because film time runs on across a restart.
void FilmAudio::clear() {
    followed_.clear();
    oneShots_.clear();
}

void FilmAudio::follow(engine::Scene& scene) {
    for (auto& [source, f] : followed_)
        f.seen = false;
    const engine::Scene::Hearing heard = scene.hearing();
    if (!heard.sounds) oneShots_.clear();
    for (engine::AudioSource* source : scene.audioSources()) {
        const engine::Object* o = &source->object();
        const std::vector<std::string> shots = source->takeOneShots();
        Followed& f = followed_[source];
        // The map is keyed by address, which a new source may get after an old one is gone. A
        // different serial number shows that and starts the entry afresh.
        if (f.object != o->serial()) {
            f = Followed{};
            f.object = o->serial();
        }
        f.seen = true;
        // A switched-off source is silent and does not resume when switched on again.
        if (!source->enabled || !o->activeInHierarchy()) {
            f.voice.reset();
            // Noting the count here keeps a start made while switched off from sounding later.
            f.playsSeen = source->playCount();
            continue;
        }
        if (source->playCount() != f.playsSeen) {
            f.playsSeen = source->playCount();
            f.voice.reset();
            if (source->playing() && !source->clip.empty())
                f.voice = Voice{clip(source->clip), source->loop, 0, 1, 1, false};
        }
        // A clip that ran out is dropped while its count stays noted, so it does not start again
        // by itself.
        if (!source->playing() || (f.voice && f.voice->finished)) f.voice.reset();
        if (f.voice) {
            f.voice->pitch = source->pitch;
            // A muted voice stays at volume 0 and still advances, so it comes back further on in
            // its clip.
            const bool on = source->music ? heard.music : heard.sounds;
            f.voice->volume = on ? std::clamp(source->volume, 0.0f, 1.0f) : 0.0f;
        }
        // Pitch 0 stops a sound in its tracks; a one-shot at pitch 0 would never end.
        for (const std::string& shot : shots) {
            if (source->pitch <= 0.01f || shot.empty() || !heard.sounds) continue;
            if (oneShots_.size() >= kOneShotVoices) oneShots_.pop_front();
            // Pitch and volume are fixed when the shot starts. Pitch is rounded to hundredths,
            // 1.234 to 1.23.
            oneShots_.push_back({clip(shot), false, 0, std::round(source->pitch * 100.0f) / 100.0f,
                                 std::clamp(source->volume, 0.0f, 1.0f), false});
        }
    }
    std::erase_if(followed_, [](const auto& entry) { return !entry.second.seen; });
}

} // namespace app
