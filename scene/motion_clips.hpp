#pragma once
// The game's motion clips: how members, the crowd,
// lights and landing props move. Clips read the music's beat, so everything on stage moves in
// time with what plays, and the animator parameters the systems set ("IsPlaying" of members,
// "Dance" of crowd slots) and those the stage mood adds ("Rec", "Boost").

namespace engine {
class Scene;
}

namespace game {

// Names of clips that the scene builder gives its objects.
namespace clip {
inline constexpr const char* kCrowdFigure = "CrowdFigure";
inline constexpr const char* kCrowdArmLeft = "CrowdArmLeft";
inline constexpr const char* kCrowdArmRight = "CrowdArmRight";
inline constexpr const char* kCrowdHands = "CrowdHands";
inline constexpr const char* kWalkOnLeft = "WalkOnLeft";
inline constexpr const char* kWalkOnRight = "WalkOnRight";
inline constexpr const char* kPop = "Pop";
inline constexpr const char* kBeam = "Beam";
inline constexpr const char* kTwinkle = "Twinkle";
inline constexpr const char* kGlow = "Glow";
inline constexpr const char* kSweep = "Sweep";
inline constexpr const char* kBadge = "Badge";
inline constexpr const char* kStarPop = "StarPop";
inline constexpr const char* kStarShine = "StarShine";
inline constexpr const char* kTick = "Tick";
} // namespace clip

void addMotionClips(engine::Scene& scene);

} // namespace game
