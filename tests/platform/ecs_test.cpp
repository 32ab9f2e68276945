#include "platform/ecs.hpp"

#include <gtest/gtest.h>

namespace {

struct Position {
    float x = 0;
};
struct Request {};
struct Marker {};

TEST(Ecs, DeletingTheLastComponentDeletesTheEntity) {
    ecs::World world;
    const ecs::Entity e = world.newEntity();
    world.add<Request>(e);
    world.add<Position>(e);
    world.del<Request>(e);
    EXPECT_TRUE(world.alive(e));
    world.del<Position>(e);
    EXPECT_FALSE(world.alive(e));
    EXPECT_EQ(world.filter<ecs::Inc<Position>>().count(), 0u);
    EXPECT_EQ(world.entityCount(), 0u);
}

TEST(Ecs, DeletingTheIncludedComponentDuringIterationSkipsNothing) {
    ecs::World world;
    for (int i = 0; i < 5; ++i)
        world.add<Request>(world.newEntity());
    int visited = 0;
    for (ecs::Entity e : world.each<ecs::Inc<Request>>()) {
        world.del<Request>(e);
        ++visited;
    }
    EXPECT_EQ(visited, 5);
    EXPECT_EQ(world.filter<ecs::Inc<Request>>().count(), 0u);
}

} // namespace
