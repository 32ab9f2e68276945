#pragma once
// Animates the results page: the fans rise from their count before the release to the count
// after it over funsBaseFillingTime seconds, refreshing the fan, crowd and income displays on
// every frame; a doubling request continues the animation up to twice the gain.

#include "platform/ecs.hpp"

namespace game {

class ResultsPageSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
