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

// Each member's look follows its entry on the band page (child n of `bandContent`):
// a silhouette until hired, a walk on stage once hired.
void bindMemberLooks(const std::vector<engine::Ref<Player>>& players, engine::Object& bandContent,
                     engine::Object& bandPage);

} // namespace game
