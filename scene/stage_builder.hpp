#pragma once
// The location scene: the venue model, decoration slots, the band, the crowd, the boost
// effects and the flying coin. The stage starts hidden; menu set-up shows it.

namespace core {
class CameraController;
class SceneObjects;
struct Tuning;
} // namespace core

namespace game {

class Builder;

// The stage's mood (recording, boost) for its motions; needs the camera's animator.
void addStageMood(core::SceneObjects& stage, core::CameraController& camera);

core::SceneObjects& buildStage(const Builder& b, const core::Tuning& tuning);

} // namespace game
