#pragma once
// Where things stand on the portrait stage. The stage root and the canvas both sit at the
// canvas centre, so a point given in canvas pixels (x right, y down from the top-left) becomes
// a position relative to either root.

#include "core/camera_layers.hpp"
#include "platform/engine.hpp"

namespace game::stage {

inline engine::Vec2 at(float x, float y) {
    return {x - engine::kCanvasWidth / 2, y - engine::kCanvasHeight / 2};
}

// The screen's rows of controls, by their centre lines. At the top: the cash, fans and
// popularity panels, then the doubled-cash, free-cash and next-venue buttons, then the bonus
// box and the settings at the two edges. At the bottom: band, record and venue, clear of the
// 50-pixel banner ad at the bottom edge, and above them the record bar while a song records.
// The stage keeps what it shows clear of these rows.
inline constexpr float kInfoRowY = 44;
inline constexpr float kButtonRowY = 120;
inline constexpr float kEdgeButtonsY = 200;
inline constexpr float kBottomRowY = 855;
// Where the banner ad begins: the windows that cover the lower half (the shop, the song list)
// keep what they show above it.
inline constexpr float kBannerTop = engine::kCanvasHeight - 50;
inline constexpr float kBottomRowHeight = 84;
inline constexpr float kRecordBarHeight = 80;
inline constexpr float kRecordBarY = kBottomRowY - kBottomRowHeight / 2 - 10 - kRecordBarHeight / 2;

// Camera layers, named in core: the band page hides the crowd so the whole band can be seen.
using core::kBandLayer;
using core::kCandidateLayer;
using core::kCrowdLayer;
using core::kDecorLayer;
using core::kEffectLayer;
using core::kMemberCameraLayer;
using core::kVenueLayer;

// Sets the layer of an object and everything under it.
void setLayer(engine::Object& root, int layer);

} // namespace game::stage
