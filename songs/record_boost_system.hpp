#pragma once
// The boost of a recording in three phases: taps charge the bar (each also queues half a second
// of progress), a full bar boosts for recordingBoostTime seconds (a tenth of a second of
// progress per frame, faster band and music), then the bar drains and charging starts again.

#include "platform/ecs.hpp"

namespace game {

class RecordBoostSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
