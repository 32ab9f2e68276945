// Less motion: every clip of the game holds still, at any time and on any beat, and still tells
// what its motion tells: that a song records, that the boost runs, that the fans dance, that
// something was just bought or a member just joined.

#include "core/enums.hpp"
#include "platform/engine.hpp"
#include "scene/motion_clips.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::MotionInput;
using engine::Pose;

struct Stage {
    engine::Scene scene;
    engine::Object& o = scene.create("Thing");
    engine::Animator& animator = o.add<engine::Animator>();
    engine::Animation& animation = o.add<engine::Animation>();
    Stage() { game::addMotionClips(scene); }

    Pose pose(const std::string& clip, double time, bool still, bool playing = false) {
        MotionInput in;
        in.time = time;
        in.beat = time * 2.1;
        in.phase = 0.3f;
        in.animator = &animator;
        in.animation = playing ? &animation : nullptr;
        in.still = still;
        const engine::MotionClip* found = scene.motions().find(clip);
        EXPECT_NE(found, nullptr) << clip;
        return found ? (*found)(in) : Pose{};
    }
};

bool samePlace(const Pose& a, const Pose& b) {
    return a.offset.x == b.offset.x && a.offset.y == b.offset.y && a.rotation == b.rotation &&
           a.scale == b.scale;
}

TEST(StillMotion, NoClipMovesAtAnyTimeOrBeatWhileEveryMoodShows) {
    namespace clip = game::clip;
    std::vector<std::string> clips{clip::kCrowdFigure,
                                   clip::kCrowdArmLeft,
                                   clip::kCrowdArmRight,
                                   clip::kCrowdHands,
                                   clip::kWalkOnLeft,
                                   clip::kWalkOnRight,
                                   clip::kPop,
                                   clip::kBeam,
                                   clip::kTwinkle,
                                   clip::kGlow,
                                   clip::kSweep,
                                   clip::kBadge,
                                   clip::kStarPop,
                                   clip::kStarShine,
                                   clip::kTick,
                                   "BandIdle",
                                   "Pulse",
                                   "TutorialPulse",
                                   "BoostPulse"};
    for (int kind = 0; kind < core::kBandMembers; ++kind)
        clips.push_back(std::string(core::name(static_cast<core::PlayerType>(kind))) + "Dance");
    const std::vector<std::vector<const char*>> moods{
        {}, {"IsPlaying"}, {"IsPlaying", "Rec"}, {"Dance"}, {"Dance", "Boost", "Rec"}};
    for (const auto& mood : moods) {
        Stage s;
        for (const char* on : mood)
            s.animator.setBool(on, true);
        s.animator.speed = 2; // the boost's dance
        s.animation.play();
        for (const std::string& name : clips) {
            // Moments from the play's start on: a landing prop may fade, never move.
            const Pose first = s.pose(name, 0.01, true, true);
            for (double t : {0.13, 0.41, 0.77, 1.3, 5.9}) {
                EXPECT_TRUE(samePlace(s.pose(name, t, true, true), first))
                    << name << " moves at " << t << " s";
                EXPECT_TRUE(samePlace(s.pose(name, t, true), s.pose(name, 0.5, true)))
                    << name << " moves at " << t << " s";
            }
        }
    }
}

TEST(StillMotion, HeldStillTheStateStillReads) {
    Stage idle, recording, dancing, boosting;
    recording.animator.setBool("Rec", true);
    dancing.animator.setBool("Dance", true);
    boosting.animator.setBool("Dance", true);
    boosting.animator.setBool("Boost", true);
    // Lights tell that a song records.
    EXPECT_NE(idle.pose(game::clip::kBeam, 1, true).alpha,
              recording.pose(game::clip::kBeam, 1, true).alpha);
    EXPECT_NE(idle.pose(game::clip::kGlow, 1, true).alpha,
              recording.pose(game::clip::kGlow, 1, true).alpha);
    EXPECT_NE(idle.pose(game::clip::kSweep, 1, true).alpha,
              recording.pose(game::clip::kSweep, 1, true).alpha);
    // Raised arms tell that the fans dance, higher ones that the boost runs.
    EXPECT_EQ(idle.pose(game::clip::kCrowdArmLeft, 1, true).alpha, 0);
    const float dance = dancing.pose(game::clip::kCrowdArmLeft, 1, true).rotation;
    const float boost = boosting.pose(game::clip::kCrowdArmLeft, 1, true).rotation;
    EXPECT_NE(dance, 0);
    EXPECT_GT(std::abs(boost), std::abs(dance));
    // The boost's icon stands out; a control that asks to be pressed stays larger.
    EXPECT_GT(idle.pose("BoostPulse", 1, true).scale, 1);
    EXPECT_GT(idle.pose(game::clip::kBadge, 1, true).scale, 1);
    // A bought prop and a new member fade in where they stand.
    Stage bought;
    bought.animation.play();
    EXPECT_LT(bought.pose(game::clip::kPop, 0.1, true, true).alpha, 1);
    EXPECT_EQ(bought.pose(game::clip::kPop, 1, true, true).alpha, 1);
    EXPECT_LT(bought.pose(game::clip::kWalkOnLeft, 0.3, true, true).alpha, 1);
    // Results stars still come one after another (this one third).
    EXPECT_EQ(bought.pose(game::clip::kStarPop, 0.5, true, true).alpha, 0);
    EXPECT_EQ(bought.pose(game::clip::kStarPop, 1.5, true, true).alpha, 1);
}

} // namespace
