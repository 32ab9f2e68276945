/*
 * Keeps one unfinished recording in the save store as six keys and turns them back into a running
 * one. LoadRecording reads and checks the keys; its result goes to ResumeRecording, which rebuilds
 * the component and tags that SaveRecording reads. The song key decides whether the other five
 * count. The boost count lives in the shared services rather than in the recording's component, so
 * it is saved and restored separately.
 */
#include "songs/saved_recording.hpp"

#include "core/components/songs.hpp"
#include "core/game_data.hpp"
#include "core/save_keys.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "platform/save_store.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace game {
namespace {

// No index into the song list is negative, so -1 can mark an empty slot; it is also the default
// when the key was never saved.
constexpr int kNoSong = -1;
// The tap that fills the bar can push it a little above 1 (1.2 times the last charge).
constexpr float kMostCharge = 1.2f;

// BoostTag wins if both tags are present; with neither, the bar counts as charging, so
// StartBoostTag need not be there.
BoostPhase phaseOf(ecs::World& world, ecs::Entity e) {
    if (world.has<core::BoostTag>(e)) return BoostPhase::boosting;
    if (world.has<core::EndBoostTag>(e)) return BoostPhase::draining;
    return BoostPhase::charging;
}

} // namespace

void SaveRecording(const core::GameData& data, ecs::World& world, ecs::Entity recording) {
    const core::RecordData& r = world.get<core::RecordData>(recording);
    platform::SaveStore& store = *data.store;
    store.saveInt(core::save_key::recSong, r.songLevel);
    store.saveFloat(core::save_key::recProgress, r.progress);
    store.saveFloat(core::save_key::recCharge, r.boostProgress);
    store.saveFloat(core::save_key::recBoostTime, r.time);
    store.saveInt(core::save_key::recPhase, static_cast<int>(phaseOf(world, recording)));
    store.saveInt(core::save_key::recBoosts, data.services->progress.boostCount);
}

void ForgetRecording(const core::GameData& data) {
    // Only the song key is overwritten: LoadRecording stops at it, so old values under the other
    // keys are not read.
    data.store->saveInt(core::save_key::recSong, kNoSong);
}

std::optional<SavedRecording> LoadRecording(const core::GameData& data) {
    platform::SaveStore& store = *data.store;
    SavedRecording s;
    s.songLevel = store.loadInt(core::save_key::recSong, kNoSong);
    if (s.songLevel == kNoSong) return std::nullopt;
    s.progress = store.loadFloat(core::save_key::recProgress, 0);
    s.charge = store.loadFloat(core::save_key::recCharge, 0);
    s.boostTime = store.loadFloat(core::save_key::recBoostTime, 0);
    const int phase = store.loadInt(core::save_key::recPhase, 0);
    s.boosts = store.loadInt(core::save_key::recBoosts, 0);

    const int songs = static_cast<int>(data.config->songs.size());
    const float boostTime = data.config->recordingBoostTime;
    // The song count is an exclusive bound: with 5 songs, level 4 passes and 5 is refused.
    // Progress has no upper limit here, so infinity needs its own test; a NaN charge or boost time
    // fails its comparisons.
    const bool sound = s.songLevel >= 0 && s.songLevel < songs && std::isfinite(s.progress) &&
                       s.progress >= 0 && s.charge >= 0 && s.charge <= kMostCharge &&
                       s.boostTime >= 0 && s.boostTime <= boostTime && phase >= 0 &&
                       phase <= static_cast<int>(BoostPhase::draining) && s.boosts >= 0;
    if (!sound) {
        std::cerr << "save: the song being recorded (\"" << core::save_key::recSong << "\" "
                  << s.songLevel << ") cannot go on; it is dropped\n";
        // Forgetting the song here keeps the same message from coming back at the next start.
        ForgetRecording(data);
        return std::nullopt;
    }
    s.phase = static_cast<BoostPhase>(phase);
    return s;
}

void ResumeRecording(const core::GameData& data, ecs::World& world, ecs::Entity view,
                     const SavedRecording& saved) {
    core::RecordData& r = world.add<core::RecordData>(view);
    r.songLevel = saved.songLevel;
    r.progress = saved.progress;
    r.boostProgress = saved.charge;
    r.time = saved.boostTime;
    r.isOnStart = true;
    r.isResumed = true;
    data.services->progress.boostCount = saved.boosts;
    switch (saved.phase) {
    case BoostPhase::charging:
        world.add<core::StartBoostTag>(view);
        break;
    case BoostPhase::boosting:
        world.add<core::BoostTag>(view);
        break;
    case BoostPhase::draining:
        world.add<core::EndBoostTag>(view);
        break;
    }
    // The song list sets the level's duration, as when the song was chosen.
    if (!world.has<core::SelectableTag>(view)) world.add<core::SelectableTag>(view);
}

} // namespace game
