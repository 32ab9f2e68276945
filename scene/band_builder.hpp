#pragma once
// The band on stage: one member object per member kind, in PlayerType order, each with its
// instrument and style items, effects and its own camera for the shop's avatar.

#include "platform/engine.hpp"

#include <vector>

namespace core {
struct Tuning;
}

namespace game {

class Builder;
class Player;

std::vector<engine::Ref<Player>> buildBand(const Builder& b, engine::Object& stageRoot,
                                           const core::Tuning& tuning);

} // namespace game
