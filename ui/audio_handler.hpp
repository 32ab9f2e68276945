#pragma once
// The game's audio player: one source for music (and button clicks layered over it), one for
// sound effects. Reached by the systems as GameData.sound.

#include "platform/engine.hpp"

#include <cstdint>
#include <map>
#include <string>

namespace game {

class AudioHandler : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSorce;  // music
    engine::Ref<engine::AudioSource> soundsSorce; // sound effects
    std::string _source;                          // clip waiting to become the music
    std::string _click;
    // Feedback clips, each played where the thing it answers happens.
    std::string buyClip;      // cash paid for an upgrade, a decoration or a new member
    std::string moveClip;     // the band moves to the next venue
    std::string bonusClip;    // a bonus box's reward granted
    std::string x2Clip;       // a doubled-cash period starts
    std::string freeCashClip; // the cash of the cash-for-an-ad offer arrives

    // Plays `clip` as music after `delay` seconds, at the earliest in the next frame. The clip
    // is read when the wait ends: of two calls within one delay the later clip plays.
    void Play(const std::string& clip, float delay = 0);
    // A new sound cuts the previous one.
    void PlayOneShot(const std::string& clip);
    // The click overlaps whatever music plays.
    void Click();
    void Init(const std::string& click) { _click = click; }
    // A feedback sound over whatever plays, cutting nothing; with `minGap` the same clip plays
    // at most once in that many seconds (coins arrive in showers).
    void PlayEffect(const std::string& clip, float minGap = 0);

private:
    engine::Routine playWhenDue(double dueTime, std::uint64_t calledInFrame);
    std::map<std::string, double> lastEffect_; // scene time each clip last played
};

} // namespace game
