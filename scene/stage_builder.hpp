#pragma once
// The location scene: the venue model, decoration slots, the band, the crowd, the boost
// effects and the flying coin. The stage starts hidden; menu set-up shows it.

namespace core {
class SceneObjects;
struct Tuning;
} // namespace core

namespace game {

class Builder;

core::SceneObjects& buildStage(const Builder& b, const core::Tuning& tuning);

} // namespace game
