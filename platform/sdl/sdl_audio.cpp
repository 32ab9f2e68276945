/*
 * Mixes a scene's sounds through SDL_mixer with work split over three threads. An opening thread
 * prepares the device, the channels and the clips, and leaves its messages as text; opened() joins
 * it, and from then on that state belongs to the caller's thread. Each frame follow() compares the
 * scene's sources with the followed_ records, then starts, retunes, stops or releases their
 * channels. The mixer's thread runs streamVoice(), which reads a Voice through a raw pointer, so a
 * channel is halted before its voice is freed. Without threads the opening simply runs inside the
 * constructor.
 */
#include "platform/sdl/sdl_audio.hpp"

#include "platform/threads.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#ifdef RIFFHOUSE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace platform {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kSourceChannels = 8; // more are added when a scene has more sources
constexpr int kOneShotChannels = 24;
constexpr int kOneShotGroup = 1;
// The length has no bearing on what is heard: the carrier loops for ever and streamVoice()
// overwrites each buffer of it.
constexpr int kCarrierFrames = 4096;

const char* const kClipNames[] = {
    "music_main",  "music_recording", "boost", "recording_finish", "click",        "coin",
    "view_update", "bonus_box",       "buy",   "venue_move",       "bonus_reward", "cash_x2",
    "free_cash"};

// Clamping first keeps a loud sample from wrapping round: 1.7 gives 32767 and -1 gives -32767.
Sint16 toPcm(float s) {
    return static_cast<Sint16>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

// From the engine's 0 to 1 onto the mixer's 0 to 128: 0.5 becomes 64, and 1.5 stays at 128.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A missing sound card makes the sound library print eight lines of its own on the standard
// error before SDL can say it in one; the game's own line says what matters.
#ifdef RIFFHOUSE_ALSA
void ignoreSoundLibrary(const char*, int, const char*, int, const char*, ...) {}
#endif

void quietSoundLibrary() {
#ifdef RIFFHOUSE_ALSA
    snd_lib_error_set_handler(ignoreSoundLibrary);
#endif
}

} // namespace

// A chunk from Mix_QuickLoad_RAW only points into `frames`, so it goes first, while the samples
// still exist.
SdlAudio::Pcm::~Pcm() {
    if (chunk) Mix_FreeChunk(chunk);
}

SdlAudio::SdlAudio(std::ostream& log) : log_(log) {
    if constexpr (kThreads) {
        opening_ = std::thread([this] {
            open();
            // SDL keeps per-thread data (its error text) that it frees only for threads it
            // made itself.
            SDL_TLSCleanup();
        });
    } else {
        // Without threads (the browser) the device opens before the constructor returns.
        open();
        log_ << openingSays_;
    }
}

void SdlAudio::open() {
    std::ostringstream says;
    // The text is written before the release store, so a thread that sees the flag set also sees
    // the whole text.
    const auto done = [&] {
        openingSays_ = says.str();
        openingDone_.store(true, std::memory_order_release);
    };
    quietSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        says << "riffhouse: no audio device (" << SDL_GetError() << "); playing silently\n";
        return done();
    }
    // No format changes allowed: SDL converts for the device, the voices write 16-bit stereo.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        says << "riffhouse: no audio device (" << Mix_GetError() << "); playing silently\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return done();
    }
    // A plain bool will do: other threads read it after opened() has joined this one.
    open_ = true;
    const std::string driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    if (driver == "dummy")
        says << "riffhouse: the audio driver \"dummy\" has no speakers; playing silently\n";

    // 32 channels: 0 to 7 for sources, 8 to 31 for one-shots. The free list is filled from the top
    // down, so that channel 0 is handed out first.
    channels_ = Mix_AllocateChannels(kSourceChannels + kOneShotChannels);
    for (int c = kSourceChannels - 1; c >= 0; --c)
        freeSourceChannels_.push_back(c);
    Mix_GroupChannels(kSourceChannels, channels_ - 1, kOneShotGroup);

    carrier_ = std::make_unique<Pcm>();
    carrier_->frames.assign(2 * kCarrierFrames, 0);
    carrier_->chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(carrier_->frames.data()),
                          static_cast<Uint32>(carrier_->frames.size() * sizeof(Sint16)));
    // A window closed at its first picture waits for this thread: it stops between clips.
    for (const char* name : kClipNames) {
        // Relaxed is enough, as no other data hangs on this flag.
        if (closing_.load(std::memory_order_relaxed)) break;
        // Messages go to `says`, since the caller's thread may be using log_ meanwhile.
        clip(name, says);
    }
    done();
}

// Once joined, the thread is no longer joinable, so later calls return true at once and its text
// is logged a single time.
bool SdlAudio::opened(bool wait) {
    if (!opening_.joinable()) return true;
    if (!wait && !openingDone_.load(std::memory_order_acquire)) return false;
    opening_.join();
    log_ << openingSays_;
    return true;
}

bool SdlAudio::audible() {
    opened(true);
    return open_;
}

SdlAudio::~SdlAudio() {
    // Set before the join, so that the wait lasts no longer than the step or clip in progress.
    closing_.store(true, std::memory_order_relaxed);
    opened(true);
    // A failed open() has already shut down whatever it had started.
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [source, f] : followed_)
        release(f);
    followed_.clear();
    oneShots_.clear();
    carrier_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Takes no lock: the opening thread fills the cache until it is joined, the caller's thread after
// that. A blip is cached under the unknown name it stands in for.
std::shared_ptr<const AudioClip> SdlAudio::clip(const std::string& name, std::ostream& log) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    auto made = synthesizeClip(name, kSampleRate);
    if (!made) {
        if (unknown_.insert(name).second)
            log << "riffhouse: no sound named \"" << name << "\"; playing a blip instead\n";
        made = neutralBlip(kSampleRate);
    }
    auto shared = std::make_shared<const AudioClip>(std::move(*made));
    clips_.emplace(name, shared);
    return shared;
}

// Runs on the mixer's thread and replaces the carrier's silence with the clip. Pitch is the step
// in samples per frame, read once per buffer.
void SdlAudio::streamVoice(int, void* stream, int length, void* data) {
    auto& voice = *static_cast<Voice*>(data);
    const AudioClip& c = *voice.clip;
    const double pitch = voice.pitch.load(std::memory_order_relaxed);
    const auto size = static_cast<double>(c.samples.size());
    auto* out = static_cast<Sint16*>(stream);
    // Four bytes make one stereo frame, so 4096 bytes hold 1024.
    const int frames = length / static_cast<int>(2 * sizeof(Sint16));
    for (int i = 0; i < frames; ++i) {
        float s = 0;
        if (!voice.finished.load(std::memory_order_relaxed)) {
            s = sampleAt(c, voice.position);
            voice.position += pitch;
            if (voice.loop) {
                // With 100 samples, 99.5 at pitch 1 goes to 100.5 and wraps to 0.5; at a negative
                // pitch, -0.5 wraps to 99.5.
                voice.position = std::fmod(voice.position, size);
                if (voice.position < 0) voice.position += size;
            } else if (voice.position >= size || voice.position < 0) {
                voice.finished.store(true, std::memory_order_relaxed);
            }
        }
        out[2 * i] = out[2 * i + 1] = toPcm(s);
    }
}

// Growing from 32 channels adds 32 to 39. They stay outside the one-shot group, so no one-shot can
// land on them.
int SdlAudio::takeSourceChannel() {
    if (freeSourceChannels_.empty()) {
        const int added = kSourceChannels;
        channels_ = Mix_AllocateChannels(channels_ + added);
        for (int c = channels_ - 1; c >= channels_ - added; --c)
            freeSourceChannels_.push_back(c);
    }
    const int channel = freeSourceChannels_.back();
    freeSourceChannels_.pop_back();
    return channel;
}

// Keeps the channel for the source's next start; release() is what gives it back.
void SdlAudio::stop(Followed& f) {
    if (f.channel < 0 || !f.voice) return;
    // Halting takes the mixer's lock: the voice is no longer read once this returns.
    Mix_HaltChannel(f.channel);
    Mix_UnregisterAllEffects(f.channel);
    f.voice.reset();
}

void SdlAudio::release(Followed& f) {
    stop(f);
    if (f.channel >= 0) freeSourceChannels_.push_back(f.channel);
    // Cleared so that a second release cannot put the same channel on the free list twice.
    f.channel = -1;
}

void SdlAudio::start(Followed& f, const engine::AudioSource& source) {
    stop(f);
    if (source.clip.empty()) return;
    if (f.channel < 0) f.channel = takeSourceChannel();
    auto voice = std::make_unique<Voice>();
    voice->clip = clip(source.clip, log_);
    voice->loop = source.loop;
    voice->pitch = source.pitch;
    // Effect and volume are in place before the channel plays, so no buffer is mixed without them.
    if (!Mix_RegisterEffect(f.channel, streamVoice, nullptr, voice.get())) return;
    Mix_Volume(f.channel, 0); // follow() sets the volume the listener lets through
    if (Mix_PlayChannel(f.channel, carrier_->chunk, -1) < 0) {
        // The effect still points at `voice`, which is freed on return.
        Mix_UnregisterAllEffects(f.channel);
        return;
    }
    f.voice = std::move(voice);
}

Mix_Chunk* SdlAudio::oneShotChunk(const std::string& name, float pitch) {
    // Pitches are rounded to hundredths so that close ones share a chunk: 1.249 and 1.251 both
    // give 125. The clip is resampled at the rounded pitch, so the result doesn't depend on who
    // asked first.
    const int cents = static_cast<int>(std::lround(pitch * 100.0f));
    auto& slot = oneShots_[{name, cents}];
    if (!slot) {
        AudioClip shot = resample(*clip(name, log_), cents / 100.0);
        shot.loopable = false;
        slot = std::make_unique<Pcm>();
        slot->frames.reserve(2 * shot.samples.size());
        for (float s : shot.samples)
            slot->frames.insert(slot->frames.end(), 2, toPcm(s));
        // The chunk is made once `frames` has stopped growing, as a reallocation would leave it
        // pointing at freed memory. An empty clip yields null.
        if (!slot->frames.empty())
            slot->chunk =
                Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->frames.data()),
                                  static_cast<Uint32>(slot->frames.size() * sizeof(Sint16)));
    }
    return slot->chunk;
}

void SdlAudio::follow(engine::Scene& scene) {
    if (!opened(false)) {
        // Shots taken while the device opens are dropped, so they don't all sound at once later.
        for (engine::AudioSource* source : scene.audioSources())
            source->takeOneShots();
        return;
    }
    for (auto& [source, f] : followed_)
        f.seen = false;
    const engine::Scene::Hearing heard = scene.hearing();
    // Sounds that ring on when the switch goes off are cut at once.
    if (open_ && soundsOn_ && !heard.sounds) Mix_HaltGroup(kOneShotGroup);
    // Remembered so that the cut above happens on the change alone.
    soundsOn_ = heard.sounds;
    // A muted source runs on at volume 0, so it comes back at the place it would have reached.
    const auto gate = [&](bool music) {
        return (music ? heard.music : heard.sounds) ? 1.0f : 0.0f;
    };
    for (engine::AudioSource* source : scene.audioSources()) {
        const engine::Object* o = &source->object();
        const std::vector<std::string> shots = source->takeOneShots();
        if (!open_) continue;
        Followed& f = followed_[source];
        // A new source may sit at a dead one's address; the object's serial number tells them
        // apart, and the record starts afresh.
        if (f.object != o->serial()) {
            release(f);
            f = Followed{};
            f.object = o->serial();
        }
        f.seen = true;
        // A switched-off source is silent and does not resume when switched on again.
        if (!source->enabled || !o->activeInHierarchy()) {
            stop(f);
            f.playsSeen = source->playCount();
            continue;
        }
        // The count, unlike playing(), also shows a replay of a source that was already playing.
        if (source->playCount() != f.playsSeen) {
            f.playsSeen = source->playCount();
            if (source->playing()) start(f, *source);
        }
        if (!source->playing() || (f.voice && f.voice->finished)) stop(f);
        if (f.voice) {
            f.voice->pitch = source->pitch;
            Mix_Volume(f.channel, mixVolume(source->volume * gate(source->music)));
        }
        // Pitch 0 stops a sound in its tracks; a one-shot at pitch 0 would never end.
        for (const std::string& shot : shots) {
            if (source->pitch <= 0.01f || shot.empty() || !heard.sounds) continue;
            Mix_Chunk* chunk = oneShotChunk(shot, source->pitch);
            if (!chunk) continue;
            // With all 24 one-shot channels busy, the oldest shot gives way.
            int channel = Mix_GroupAvailable(kOneShotGroup);
            if (channel < 0) channel = Mix_GroupOldest(kOneShotGroup);
            if (channel < 0) continue;
            // A channel keeps the volume of its last shot, so it is set each time.
            Mix_Volume(channel, mixVolume(source->volume));
            Mix_PlayChannel(channel, chunk, 0);
        }
    }
    for (auto it = followed_.begin(); it != followed_.end();) {
        if (!it->second.seen) {
            // Released before erasing, so the mixer lets go of the voice and the channel is free
            // again.
            release(it->second);
            it = followed_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
