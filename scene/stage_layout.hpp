#pragma once
// Where things stand on the portrait stage. The stage root and the canvas both sit at the
// canvas centre, so a point given in canvas pixels (x right, y down from the top-left) becomes
// a position relative to either root.

#include "platform/engine.hpp"

namespace game::stage {

inline engine::Vec2 at(float x, float y) {
    return {x - engine::kCanvasWidth / 2, y - engine::kCanvasHeight / 2};
}

// Centre line of the bottom row of buttons (band, record, venue): it stays clear of the
// 50-pixel banner ad at the bottom edge.
inline constexpr float kBottomRowY = 855;

// Camera layers: the band page hides the crowd so the whole band can be seen.
inline constexpr int kVenueLayer = 0;
inline constexpr int kBandLayer = 1;
inline constexpr int kDecorLayer = 2;
inline constexpr int kCrowdLayer = 3;
inline constexpr int kEffectLayer = 4;
inline constexpr int kMemberCameraLayer = 5;

// Sets the layer of an object and everything under it.
void setLayer(engine::Object& root, int layer);

} // namespace game::stage
