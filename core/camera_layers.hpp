#pragma once
// The camera layers of the stage: bit n of a camera's culling mask draws layer n.

namespace core {

inline constexpr int kVenueLayer = 0;
inline constexpr int kBandLayer = 1;
inline constexpr int kDecorLayer = 2;
inline constexpr int kCrowdLayer = 3;
inline constexpr int kEffectLayer = 4;
inline constexpr int kMemberCameraLayer = 5;
// Members not in the band: only their own camera (the band page's picture of them) draws them,
// never the stage's.
inline constexpr int kCandidateLayer = 6;

inline constexpr int kAllLayers = ~0;
constexpr int layerBit(int layer) {
    return 1 << layer;
}

} // namespace core
