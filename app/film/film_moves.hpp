#pragma once
// The film's crowd and band moves (`crowd cheer|jump`, `band jump`): laid over the game's own
// motion clips, which only a frontend evaluates while drawing, so the game never sees them.
// Each clip of the crowd's fans and of the members is wrapped once per scene by its name; the
// wrapper adds the film's move to the clip's pose while the move's time span lasts.

#include "platform/engine.hpp"

#include <memory>

namespace app {

// A stretch of scene time in which a move plays; it swells in and dies down at its ends.
struct MoveSpan {
    double from = -1, to = -1;
    // 0 outside the span, up to 1 inside it.
    float strength(double time) const;
};

struct FilmMoves {
    MoveSpan crowdCheer, crowdJump, bandJump;
};

// Wraps the scene's crowd and member clips so that they play `moves` as well; once per scene,
// later calls do nothing.
void layOverClips(engine::Scene& scene, const std::shared_ptr<const FilmMoves>& moves);

} // namespace app
