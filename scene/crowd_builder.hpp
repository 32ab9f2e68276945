#pragma once
// The audience in front of the stage: one slot per crowd level, filled front and centre first.

#include "platform/engine.hpp"

#include <vector>

namespace core {
struct Configuration;
}

namespace game {

class Builder;
class CrowdBody;

std::vector<engine::Ref<CrowdBody>> buildCrowd(const Builder& b, engine::Object& stageRoot,
                                               const core::Configuration& config);

} // namespace game
