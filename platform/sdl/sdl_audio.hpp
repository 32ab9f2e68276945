#pragma once
// Plays what the scene's audio sources ask for through SDL_mixer. Each source owns a channel on
// which its clip (re)starts when its play count changes and stops when it stops playing; the
// clip is streamed through a channel effect that reads it at the source's current pitch, so a
// pitch change (the boost) bends a running loop without a restart. One-shots overlap on a pool
// of free channels. The scene's AudioListener silences music sources or sounds (one-shots and
// the other sources) as the player's switches say. Clips come from the synthesiser; without a
// device the game stays silent. The device opens and the clips are made on a thread of their
// own while the window opens: a missing device can take a quarter second to give up on. Until
// then the game plays silently (sources that play by then start when the sound is ready).

#include "platform/engine.hpp"
#include "platform/synth/synth.hpp"

#include <SDL_mixer.h>
#include <atomic>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class SdlAudio {
public:
    // Starts opening the default device; when there is none, the first follow() after the
    // attempt says so once on `log`, and the game stays silent.
    explicit SdlAudio(std::ostream& log);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Waits for the device's opening to end; whether sound plays.
    bool audible();
    // Once a frame: follows every audio source of the scene and plays the one-shots they took.
    void follow(engine::Scene& scene);

private:
    // A clip being read at a changing pitch; shared with the mixer's thread.
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        double position = 0; // mixer thread only
        std::atomic<float> pitch{1};
        std::atomic<bool> finished{false};
    };
    struct Followed {
        std::uint64_t object = 0; // the serial number of the source's object
        int channel = -1;
        int playsSeen = 0;
        std::unique_ptr<Voice> voice;
        bool seen = false;
    };
    struct Pcm {
        std::vector<Sint16> frames; // interleaved stereo
        Mix_Chunk* chunk = nullptr;
        ~Pcm();
    };

    static void streamVoice(int channel, void* stream, int length, void* voice);
    // On the opening thread: the device, the mixer's channels and every clip.
    void open();
    // Once the opening thread is done: joins it and says what it has to say. False while it
    // still works.
    bool opened(bool wait);
    std::shared_ptr<const AudioClip> clip(const std::string& name, std::ostream& log);
    Mix_Chunk* oneShotChunk(const std::string& name, float pitch);
    void start(Followed& f, const engine::AudioSource& source);
    void stop(Followed& f);
    void release(Followed& f);
    int takeSourceChannel();

    std::ostream& log_;
    std::thread opening_;
    std::atomic<bool> openingDone_{false};
    std::atomic<bool> closing_{false}; // the game ends: clips not made yet are not wanted
    std::string openingSays_;          // the opening thread's lines, written once it is joined
    bool open_ = false;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::set<std::string> unknown_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Pcm>> oneShots_;
    std::unique_ptr<Pcm> carrier_; // silence that keeps a source's channel running
    std::map<const engine::AudioSource*, Followed> followed_;
    std::vector<int> freeSourceChannels_;
    int channels_ = 0;
    bool soundsOn_ = true;
};

} // namespace platform
