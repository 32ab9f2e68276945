// ECS workloads with fixed names and sizes, so that results compare across ECS designs.

#include "platform/ecs.hpp"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

struct Request {
    int target = 0;
    int amount = 0;
};
struct Position {
    float x = 0, y = 0, z = 0;
};
struct Velocity {
    float x = 0, y = 0, z = 0;
};
struct Frozen {};
struct Selected {};

// Each iteration: N entities each get a request, then one pass over the request filter reads
// every request and deletes its entity, as the game's request systems do.
void BM_RequestChurn(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    ecs::World world;
    auto& requests = world.pool<Request>();
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            Request& r = world.add<Request>(world.newEntity());
            r.target = i;
            r.amount = 1;
        }
        for (ecs::Entity e : world.each<ecs::Inc<Request>>()) {
            const Request& r = requests.get(e);
            sum += r.target + r.amount;
            world.delEntity(e);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RequestChurn)->Arg(16)->Arg(256)->Arg(4096);

// N entities with a position and a velocity, every tenth frozen; one pass over the
// include-2/exclude-1 filter moves each by its velocity. Items: the N entities.
void BM_FilterIterate(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    ecs::World world;
    for (int i = 0; i < n; ++i) {
        const ecs::Entity e = world.newEntity();
        world.add<Position>(e);
        Velocity& v = world.add<Velocity>(e);
        v.x = 1;
        v.y = 2;
        v.z = 3;
        if (i % 10 == 0) world.add<Frozen>(e);
    }
    auto& positions = world.pool<Position>();
    auto& velocities = world.pool<Velocity>();
    for (auto _ : state) {
        for (ecs::Entity e : world.each<ecs::Inc<Position, Velocity>, ecs::Exc<Frozen>>()) {
            Position& p = positions.get(e);
            const Velocity& v = velocities.get(e);
            p.x += v.x;
            p.y += v.y;
            p.z += v.z;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FilterIterate)->Arg(100)->Arg(10000);

// An empty tag added to each of N existing entities and removed again; no filter reads the
// tag (the anchor's work). Items: each add and each remove.
void BM_TagToggle(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    ecs::World world;
    std::vector<ecs::Entity> entities;
    for (int i = 0; i < n; ++i) {
        entities.push_back(world.newEntity());
        world.add<Position>(entities.back());
    }
    for (auto _ : state) {
        for (ecs::Entity e : entities)
            world.add<Selected>(e);
        for (ecs::Entity e : entities)
            world.del<Selected>(e);
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_TagToggle)->Arg(1000);

// The same while a filter over (data, tag) is kept, as a system reading the tag keeps one:
// each add and remove also moves the entity in or out of the filter.
void BM_TagToggleFiltered(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    ecs::World world;
    std::vector<ecs::Entity> entities;
    for (int i = 0; i < n; ++i) {
        entities.push_back(world.newEntity());
        world.add<Position>(entities.back());
    }
    const ecs::Filter& selected = world.filter<ecs::Inc<Position, Selected>>();
    for (auto _ : state) {
        for (ecs::Entity e : entities)
            world.add<Selected>(e);
        benchmark::DoNotOptimize(selected.count());
        for (ecs::Entity e : entities)
            world.del<Selected>(e);
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_TagToggleFiltered)->Arg(1000);

} // namespace
