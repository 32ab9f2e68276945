/*
 * Checks the moving and sounding parts of the interface one at a time, on a bare scene instead of
 * a whole game. Frames steps the engine and then the ECS systems by hand, and Flight builds on it
 * to launch particles. Audio wires a handler to two separate sources, so a test can tell what
 * reached the music from what reached the sounds. The remaining tests need only a scene: they set
 * fields, run frames of a chosen length and compare positions with values worked out by hand.
 * Frame lengths matter throughout, because the expected numbers follow from them.
 */
#include "core/components/ui.hpp"
#include "core/game_data.hpp"
#include "platform/ecs.hpp"
#include "platform/engine.hpp"
#include "ui/audio_handler.hpp"
#include "ui/coin_chime.hpp"
#include "ui/curve.hpp"
#include "ui/move_ab.hpp"
#include "ui/object_rotator.hpp"
#include "ui/particles_system.hpp"
#include "ui/rotator_system.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Object;
using engine::Vec3;

// A scene whose frames run one update group, as the entry object does.
struct Frames : ::testing::Test {
    engine::Scene scene;
    ecs::World world;
    core::GameData data;
    // Built from world and data, so it has to stay declared after both: members are constructed in
    // the order they are declared and destroyed in reverse.
    ecs::Systems systems{world, &data};
    Frames() { data.engine = &scene; }

    // One step of the game: the engine's frame first, then the systems, so the systems see objects
    // already removed by the engine. The clock's step is set to dt again in between, which makes
    // it the full dt when the systems run.
    void frame(float dt = 0.1f) {
        scene.frame(dt);
        scene.time().deltaTime = dt;
        systems.run();
    }
};

TEST_F(Frames, RotatorTurnsAboutTheViewAxisAndForgetsADestroyedObject) {
    Object& fan = scene.create("fan");
    fan.add<game::ObjectRotator>().axis = {0, 0, 90};
    Object& hidden = scene.create("hidden");
    hidden.add<game::ObjectRotator>();
    hidden.setActive(false);
    auto& rotators = systems.add<game::RotatorSystem>();
    // Called by hand once both objects exist, because init is what registers the rotators already
    // in the scene.
    rotators.init(systems);
    EXPECT_EQ(world.filter<ecs::Inc<core::RotatorData>>().count(), 1u) << "inactive ones wait";

    frame(0.5f);
    // The axis holds degrees per second: 90 over half a second gives 45.
    EXPECT_FLOAT_EQ(fan.transform().localRotation, 45);

    scene.destroy(fan);
    frame(0.5f); // the object goes at the end of the engine's frame, before the systems run
    EXPECT_EQ(world.filter<ecs::Inc<core::RotatorData>>().count(), 0u);
}

TEST_F(Frames, RotatableRegistersEachPropeller) {
    Object& model = scene.create("model");
    auto& rotatable = model.add<game::Rotatable>();
    for (const char* name : {"a", "b"}) {
        auto& propeller = scene.create(name, &model).add<game::ObjectRotator>();
        propeller.axis = {0, 0, 10};
        rotatable.propellers.emplace_back(&propeller);
    }
    rotatable.Init(world);
    EXPECT_EQ(world.filter<ecs::Inc<core::RotatorData>>().count(), 2u);
    // Init makes one entity per propeller, but the single entity field ends up naming the last
    // one, here "b", the model's second child.
    EXPECT_EQ(world.get<core::RotatorData>(rotatable.entity).transform.get(), &model.child(1));
}

struct Flight : Frames {
    Object& target = scene.create("target");
    Flight() { systems.add<game::ParticlesSystem>(); }

    // Makes a hidden particle flying from the origin to the target. t is how far along it starts,
    // from 0 to 1, and speed is how much t grows per second; the flat curve keeps its scale at 1.
    ecs::Entity launch(float t, float speed) {
        Object& particle = scene.create("particle");
        particle.setActive(false);
        const ecs::Entity e = world.newEntity();
        auto& p = world.add<core::ParticleData>(e);
        p.particle = &particle;
        p.endPos = &target;
        p.startPos = {0, 0, 0};
        p.scale = {1, 1, 1};
        p.scaleCurve.keys = {{0, 1}, {1, 1}};
        p.t = t;
        p.speedValue = speed;
        return e;
    }
};

TEST_F(Flight, FollowsTheMovingTargetAndIsRemovedOnArrival) {
    target.transform().localPosition = {100, 0, 0};
    const ecs::Entity e = launch(0.5f, 2.5f);
    Object& particle = *world.get<core::ParticleData>(e).particle;
    frame(0.1f);
    EXPECT_TRUE(particle.activeSelf());
    // The particle is placed before t advances: half of 100 is 50, and only then does t grow by
    // 2.5 * 0.1 to 0.75. The next frame therefore shows 0.75 * 200 = 150 and brings t to 1.
    EXPECT_FLOAT_EQ(particle.worldPosition().x, 50);

    target.transform().localPosition = {200, 0, 0};
    frame(0.1f); // t was 0.75
    EXPECT_FLOAT_EQ(particle.worldPosition().x, 150);
    frame(0.1f); // t reached 1: gone
    EXPECT_FALSE(world.alive(e));
    // The entity is already gone, but its object is removed by the engine's own frame, so one more
    // is needed before the lookup finds nothing.
    frame(0.1f);
    EXPECT_EQ(scene.find("particle"), nullptr);
}

// With a speed of 0, t gains nothing in any frame, so neither flight reaches 1, whether it starts
// at 0 or halfway.
TEST_F(Flight, ASpeedOfZeroNeverArrives) {
    const ecs::Entity held = launch(0, 0);
    const ecs::Entity stuck = launch(0.5f, 0);
    for (int i = 0; i < 100; ++i)
        frame(0.1f);
    EXPECT_TRUE(world.alive(held));
    EXPECT_FALSE(world.get<core::ParticleData>(held).particle->activeSelf())
        << "a flight that has not begun stays hidden where it was made";
    EXPECT_TRUE(world.alive(stuck));
}

struct Audio : ::testing::Test {
    engine::Scene scene;
    game::AudioHandler& audio = scene.create("audio").add<game::AudioHandler>();
    engine::AudioSource& music = scene.create("music").add<engine::AudioSource>();
    engine::AudioSource& sounds = scene.create("sounds").add<engine::AudioSource>();
    Audio() {
        audio.audioSorce = &music;
        audio.soundsSorce = &sounds;
    }
};

TEST_F(Audio, PlayStartsTheLaterClipAfterItsDelayAndNeverInTheSameFrame) {
    engine::Button& button = scene.create("button").add<engine::Button>();
    button.onClick().add([this] { audio.Play("intro"); });
    // The press is handled inside the frame that follows, so Play is called in the middle of a
    // frame and the test can see that the clip waits for the next one.
    scene.queuePress(button);
    scene.frame(0.1f);
    EXPECT_FALSE(music.playing()) << "a delay of 0 still waits one frame";
    scene.frame(0.1f);
    EXPECT_TRUE(music.playing());
    EXPECT_EQ(music.clip, "intro");

    // Frames of 0.1 bring the wait to 0.1, 0.2 and 0.3, so the 0.25 delay runs out in the third.
    // Both requests fall due together and the later one is left playing.
    audio.Play("first", 0.25f);
    audio.Play("second", 0.25f);
    scene.frame(0.1f);
    scene.frame(0.1f);
    EXPECT_EQ(music.clip, "intro");
    scene.frame(0.1f);
    EXPECT_EQ(music.clip, "second");
}

TEST_F(Audio, ASoundCutsThePreviousOneAndAClickLeavesTheMusicPlaying) {
    audio.PlayOneShot("boost");
    EXPECT_TRUE(sounds.playing());
    audio.PlayOneShot("upgrade");
    EXPECT_EQ(sounds.clip, "upgrade");
    EXPECT_EQ(sounds.playCount(), 2) << "restarted, not layered";

    music.clip = "loop";
    music.play();
    audio.Init("click");
    audio.Click();
    EXPECT_TRUE(music.playing());
    EXPECT_EQ(music.clip, "loop");
    EXPECT_EQ(music.playCount(), 1);
    // The click is a one-shot on the music source, which is why the loop's clip and its play count
    // of 1 stay as they were.
    EXPECT_EQ(music.pendingOneShots(), std::vector<std::string>{"click"});
}

TEST_F(Audio, EffectsLayerOverTheSoundAndCoinsChimeOnArrivalAFewTimesASecond) {
    audio.PlayOneShot("boost");
    audio.PlayEffect("buy");
    EXPECT_EQ(sounds.clip, "boost") << "an effect cuts nothing";
    EXPECT_EQ(sounds.pendingOneShots(), std::vector<std::string>{"buy"});
    // Empties the list of "buy", so the counts below are of coins alone.
    sounds.takeOneShots();

    // Twelve coins land within a second; one switched off on its way does not count.
    const engine::Template coin = game::chimingCoin(
        [](Object& parent) -> Object& { return parent.scene().create("coin", &parent); }, audio,
        "coin");
    Object& label = scene.create("label");
    Object& hidden = coin(label);
    hidden.setActive(false);
    EXPECT_TRUE(sounds.pendingOneShots().empty());
    for (int i = 0; i < 12; ++i) {
        // Destroying a coin that is still active stands for its arrival and is what asks for the
        // chime.
        scene.destroy(coin(label));
        scene.frame(1.0f / 12);
    }
    // Twelve landings spaced 1/12 second apart give four chimes: those that follow too closely on
    // the last one stay silent.
    EXPECT_EQ(sounds.takeOneShots().size(), 4u);
}

TEST(ABMove, PlacesTheTargetAlongTheClampedProgress) {
    engine::Scene scene;
    auto& mover = scene.create("mover").add<game::ABMove>();
    Object& a = scene.create("a");
    Object& b = scene.create("b");
    Object& target = scene.create("target");
    a.transform().localPosition = {10, 20, 0};
    b.transform().localPosition = {110, 20, 0};
    mover.a = &a;
    mover.b = &b;
    mover.target = &target;
    // Progress is held between 0 and 1: 0.25 gives 10 + 0.25 * 100 = 35, while -0.5 and 1.5 stop
    // at a and b.
    for (const auto& [progress, x] : {std::pair{-0.5f, 10.0f}, {0.25f, 35.0f}, {1.5f, 110.0f}}) {
        mover.Move(progress);
        EXPECT_EQ(target.worldPosition(), (Vec3{x, 20, 0})) << "progress " << progress;
    }
}

TEST(MoveAB, OneWayRestsAtTheEndAndJumpsBack) {
    engine::Scene scene;
    Object& a = scene.create("a");
    Object& b = scene.create("b");
    b.transform().localPosition = {100, 0, 0};
    Object& o = scene.create("mover");
    auto& mover = o.add<game::MoveAB>();
    mover.a = &a;
    mover.b = &b;
    mover.curve.keys = {{0, 0}, {1, 1}};
    mover.oneWayMoving = true;
    // A speed of 2 over frames of 0.25 moves t by 0.5 each, and the straight curve makes x equal
    // 100 * t. A cycle is three frames long, so seven frames show two cycles and the start of a
    // third.
    mover.speed = 2;
    mover.delay = 0.2f;
    std::vector<float> xs;
    for (int i = 0; i < 7; ++i) {
        scene.frame(0.25f);
        xs.push_back(o.transform().localPosition.x);
    }
    // t: 0.5, 1, a rest of one frame at b (t keeps rising past 1), then from a again.
    EXPECT_EQ(xs, (std::vector<float>{50, 100, 100, 50, 100, 100, 50}));
}

TEST(CurveLine, DrawsQuadraticPiecesThroughTheMidpointsAndNeedsThreePoints) {
    engine::Scene scene;
    Object& o = scene.create("line");
    auto& renderer = o.add<engine::LineRenderer>();
    auto& curve = o.add<game::Curve>();
    curve.numberOfPoints = 3;
    curve.controlPoints = {{0, 0, 0}, {10, 0, 0}};
    // A marker point: finding it unchanged shows that the curve left the line alone.
    renderer.points = {{1, 1, 1}};
    scene.frame(0.1f);
    EXPECT_EQ(renderer.points, std::vector<Vec3>{(Vec3{1, 1, 1})}) << "two points draw nothing";

    curve.controlPoints = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    scene.frame(0.1f);
    // Four control points make two pieces, one bending at each inner point, with numberOfPoints
    // samples each: 2 * 3 = 6. The first runs from (5, 0) to (10, 5) around (10, 0), the second on
    // to (5, 10) around (10, 10).
    ASSERT_EQ(renderer.points.size(), 6u);
    EXPECT_EQ(renderer.points[0], (Vec3{5, 0, 0}));
    EXPECT_EQ(renderer.points[3], (Vec3{10, 5, 0})) << "the next piece starts on its midpoint";
    EXPECT_EQ(renderer.points[5], (Vec3{5, 10, 0})) << "the last piece closes on its midpoint";
    EXPECT_FLOAT_EQ(renderer.width, 0.2f);
}

} // namespace
