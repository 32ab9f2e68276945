#pragma once
// The game's audio player: one source for music (and button clicks layered over it), one for
// sound effects. Reached by the systems as GameData.sound.

#include "platform/engine.hpp"

#include <cstdint>
#include <string>

namespace game {

class AudioHandler : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSorce;  // music
    engine::Ref<engine::AudioSource> soundsSorce; // sound effects
    std::string _source;                          // clip waiting to become the music
    std::string _click;

    // Plays `clip` as music after `delay` seconds, at the earliest in the next frame. The clip
    // is read when the wait ends: of two calls within one delay the later clip plays.
    void Play(const std::string& clip, float delay = 0);
    // A new sound cuts the previous one.
    void PlayOneShot(const std::string& clip);
    // The click overlaps whatever music plays.
    void Click();
    void Init(const std::string& click) { _click = click; }

private:
    engine::Routine playWhenDue(double dueTime, std::uint64_t calledInFrame);
};

} // namespace game
