/*
 * Play() leaves its clip in _source and starts a routine that hands it to the music source when
 * due; the other calls act on their source at once.
 */
#include "ui/audio_handler.hpp"

namespace game {

void AudioHandler::Play(const std::string& clip, float delay) {
    _source = clip;
    const engine::Time& now = scene().time();
    scene().start(playWhenDue(now.time + static_cast<double>(delay), now.frame), &object());
}

engine::Routine AudioHandler::playWhenDue(double dueTime, std::uint64_t calledInFrame) {
    // Both conditions must pass, so even a delay of 0 waits for the next frame.
    while (scene().time().frame <= calledInFrame || scene().time().time < dueTime)
        co_await engine::nextFrame();
    audioSorce->clip = _source;
    audioSorce->play();
}

void AudioHandler::PlayOneShot(const std::string& clip) {
    soundsSorce->stop();
    soundsSorce->clip = clip;
    soundsSorce->play();
}

void AudioHandler::PlayEffect(const std::string& clip, float minGap) {
    if (clip.empty()) return;
    const double now = scene().time().time;
    auto [it, first] = lastEffect_.try_emplace(clip, now);
    // A refused play leaves the stored time alone, so the gap counts from the last one that
    // sounded.
    if (!first && now - it->second < static_cast<double>(minGap)) return;
    it->second = now;
    soundsSorce->playOneShot(clip);
}

void AudioHandler::Click() {
    audioSorce->playOneShot(_click);
}

} // namespace game
