/*
 * Runs TimerSystem and DestroySystem on a small world with chosen frame times. A Timer counts down
 * on its entity and then either hands its component to that entity or, having none, takes the
 * entity away. DestroySystem turns DestroyData requests into destroyed scene objects. Each test
 * adds the one system it needs before calling pass().
 */
#include "core/components/locations.hpp"
#include "core/components/rewards.hpp"
#include "core/components/shop.hpp"
#include "core/destroy_system.hpp"
#include "core/game_data.hpp"
#include "core/timer_system.hpp"

#include <gtest/gtest.h>

namespace {

using namespace core;

struct TimerFixture : ::testing::Test {
    engine::Scene scene;
    ecs::World world;
    GameData data;
    // Declared after world and data because it is built from both.
    ecs::Systems systems{world, &data};
    TimerFixture() { data.engine = &scene; }

    // Runs the group once with this frame time, as the update group would.
    void pass(float dt) {
        scene.time().deltaTime = dt;
        systems.run();
    }
};

TEST_F(TimerFixture, ReleasesOnTheFirstPassThatFindsTheDelayRunOut) {
    systems.add<TimerSystem<LoadLocationTag>>();
    struct Case {
        float delay;
        int releasePass;
    };
    // A pass checks the delay before it subtracts the frame time. A delay of 1.0 reaches 0 in the
    // fourth pass and is released in the fifth; 0.9 drops to -0.1 in the fourth and also waits for
    // the fifth.
    for (const Case c : {Case{1.0f, 5}, Case{0.9f, 5}, Case{0.0f, 1}, Case{0.25f, 2}}) {
        const ecs::Entity e = world.newEntity();
        auto& timer = world.add<Timer<LoadLocationTag>>(e);
        timer.delay = c.delay;
        timer.component = LoadLocationTag{};
        int pass = 0;
        // The limit of 10 makes a timer that never releases fail the check instead of looping
        // forever.
        while (!world.has<LoadLocationTag>(e) && pass < 10) {
            ++pass;
            // The local counter hides the method of the same name, hence this->.
            this->pass(0.25f);
        }
        EXPECT_EQ(pass, c.releasePass) << "delay " << c.delay;
        EXPECT_FALSE(world.has<Timer<LoadLocationTag>>(e));
        world.delEntity(e);
    }
}

TEST_F(TimerFixture, ReleasedRequestsDoNotStack) {
    systems.add<TimerSystem<AddItemTag>>();
    const ecs::Entity e = world.newEntity();
    world.add<AddItemTag>(e).isShop = false;
    auto& timer = world.add<Timer<AddItemTag>>(e);
    AddItemTag fromShop;
    fromShop.isShop = true;
    timer.component = fromShop;
    // The delay was left at its default, which has already run out on the first pass.
    pass(0.1f);
    EXPECT_FALSE(world.has<Timer<AddItemTag>>(e));
    EXPECT_FALSE(world.get<AddItemTag>(e).isShop) << "the entity keeps its own request";
}

TEST_F(TimerFixture, ACountdownWithoutComponentTakesItsEntityWithIt) {
    systems.add<TimerSystem<InterstitialTag>>();
    const ecs::Entity e = world.newEntity();
    world.add<Timer<InterstitialTag>>(e).delay = 0.5f;
    // Brings the delay to exactly 0, but the entity goes only in the next pass, which finds it run
    // out.
    pass(0.5f);
    EXPECT_TRUE(world.alive(e));
    pass(0.5f);
    EXPECT_FALSE(world.alive(e));
}

TEST_F(TimerFixture, TwoTimersReleaseTwoSeparateRequests) {
    systems.add<TimerSystem<LoadLocationTag>>();
    for (int i = 0; i < 2; ++i) {
        auto& t = world.add<Timer<LoadLocationTag>>(world.newEntity());
        t.component = LoadLocationTag{};
    }
    pass(0.1f);
    EXPECT_EQ(world.filter<ecs::Inc<LoadLocationTag>>().count(), 2u);
}

TEST_F(TimerFixture, DestroySystemDestroysLiveObjectsAndAlwaysDeletesTheEntity) {
    systems.add<DestroySystem>();
    engine::Object& alive = scene.create("coin");
    engine::Object& gone = scene.create("old");
    const engine::Ref<engine::Object> aliveRef(alive);
    const engine::Ref<engine::Object> goneRef(gone);
    const ecs::Entity first = world.newEntity();
    world.add<DestroyData>(first).go = alive;
    scene.destroy(gone);
    // Ends the frame before the request is made, so goneRef is already empty when DestroySystem
    // meets it.
    scene.frame(0.0f); // `gone` is destroyed at the end of this frame
    const ecs::Entity second = world.newEntity();
    world.add<DestroyData>(second).go = goneRef;
    pass(0.1f);
    // The system only asks for the destruction; the object goes when this frame ends.
    scene.frame(0.0f);
    EXPECT_FALSE(aliveRef);
    EXPECT_FALSE(world.alive(first));
    EXPECT_FALSE(world.alive(second));
}

} // namespace
