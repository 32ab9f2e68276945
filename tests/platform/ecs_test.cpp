/*
 * Pins down the entity component system: pools, entity lifetime, cached filters, changes made
 * during iteration, and the order in which a system group runs its steps. Two rules recur
 * throughout. An entity dies with its last component, and a filter under iteration keeps its
 * membership until the iteration ends, with changes applied afterwards. The tests mostly compare
 * sorted member lists or counts taken during and after a loop. The system tests share a Log whose
 * lines record the order of calls.
 */
#include "platform/ecs.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ecs::Entity;
using ecs::Exc;
using ecs::Inc;

struct Position {
    float x = 0;
};
// Request and Marker have no fields and serve as tags; tests pick one to be included and the other
// to be excluded.
struct Request {};
struct Marker {};
struct Payload {
    // The fields have no initialisers on purpose of the check below: zeros in a new record must
    // come from the pool.
    int a;
    float b;
    std::string text;
};

// Sorting makes the result comparable, because the order in which a filter yields its members is
// not part of what these tests fix.
std::vector<Entity> members(ecs::Filter& f) {
    std::vector<Entity> out;
    for (Entity e : ecs::Filter::Iteration(f))
        out.push_back(e);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Ecs, PoolAddsValueInitialisedRecordsAndDeletesQuietlyWhenAbsent) {
    ecs::World world;
    auto& pool = world.pool<Payload>();
    const Entity e = world.newEntity();
    const Entity other = world.newEntity();
    // Gives this entity a component of its own, so the delete of an absent Payload below has
    // something to leave intact.
    world.add<Marker>(other);

    Payload& p = pool.add(e);
    EXPECT_EQ(p.a, 0);
    EXPECT_EQ(p.b, 0.0f);
    EXPECT_TRUE(p.text.empty());
    p.a = 7;
    // The pool is created once per type; later requests return the same object, so a held
    // reference stays usable.
    EXPECT_EQ(&world.pool<Payload>(), &pool);
    EXPECT_EQ(world.get<Payload>(e).a, 7);
    EXPECT_TRUE(pool.has(e));
    EXPECT_FALSE(pool.has(other));
    // The no-entity value is a valid question with the answer false, so callers need not test for
    // it first.
    EXPECT_FALSE(pool.has(ecs::kNoEntity));

    pool.del(other); // absent: nothing happens, the entity keeps its other component
    EXPECT_TRUE(world.alive(other));
    EXPECT_TRUE(world.has<Marker>(other));

    // A record added after a delete starts from zero again, not from the old contents.
    world.add<Marker>(e);
    // The Marker added just before keeps the entity alive through this delete; otherwise it would
    // die with its last component and the add below would use a dead id.
    pool.del(e);
    EXPECT_FALSE(pool.has(e));
    EXPECT_EQ(pool.add(e).a, 0);
}

TEST(Ecs, DeletingTheLastComponentDeletesTheEntity) {
    ecs::World world;
    const Entity e = world.newEntity();
    world.add<Request>(e);
    world.add<Position>(e);
    // Position is still there, so the entity survives this delete and dies with the next one.
    world.del<Request>(e);
    EXPECT_TRUE(world.alive(e));
    world.del<Position>(e);
    EXPECT_FALSE(world.alive(e));
    EXPECT_EQ(world.filter<Inc<Position>>().count(), 0u);
    EXPECT_EQ(world.entityCount(), 0u);
}

TEST(Ecs, DeletedEntityNeverReturnsInLaterFilters) {
    ecs::World world;
    const Entity gone = world.newEntity();
    world.add<Request>(gone);
    const Entity kept = world.newEntity();
    world.add<Request>(kept);
    world.add<Marker>(kept);
    EXPECT_EQ(world.entityCount(), 2u);

    // Request was the only component, so this ends the entity as well.
    world.del<Request>(gone);
    EXPECT_EQ(world.entityCount(), 1u);
    // Asking a dead id for its component count is allowed and gives zero.
    EXPECT_EQ(world.componentCount(gone), 0);
    // Filters built before and after the delete, over the deleted type or another one.
    EXPECT_EQ(members(world.filter<Inc<Request>>()), std::vector<Entity>{kept});
    EXPECT_EQ(members(world.filter<Inc<Marker>>()), std::vector<Entity>{kept});
    EXPECT_TRUE(members(world.filter<Inc<Position>>()).empty());

    // Deleting the entity takes it out of the filters of both of its components at once, as no
    // iteration is running.
    world.delEntity(kept);
    EXPECT_EQ(world.entityCount(), 0u);
    EXPECT_TRUE(world.filter<Inc<Request>>().empty());
    EXPECT_TRUE(world.filter<Inc<Marker>>().empty());
}

TEST(Ecs, FiltersAreCachedByDefinition) {
    ecs::World world;
    using RequestAndPosition = Inc<Request, Position>;
    using PositionAndRequest = Inc<Position, Request>;
    // A filter's identity is its set of included and excluded types. Order and repeats do not
    // matter, so the template forms and the id lists below all resolve to this one object.
    ecs::Filter& ab = world.filter<RequestAndPosition, Exc<Marker>>();
    // The extra parentheses keep the macro from splitting the template arguments at their commas.
    EXPECT_EQ((&world.filter<PositionAndRequest, Exc<Marker>>()), &ab);
    EXPECT_EQ((&world.filter<RequestAndPosition, Exc<Marker>>()), &ab);
    const int req = ecs::componentTypeId<Request>();
    const int pos = ecs::componentTypeId<Position>();
    const int mark = ecs::componentTypeId<Marker>();
    EXPECT_EQ(&world.filter({pos, req}, {mark}), &ab);
    EXPECT_EQ(&world.filter({req, pos, req}, {mark, mark}), &ab);

    // Other definitions are other filters.
    using All = Inc<Request, Position, Marker>;
    // The excluded set belongs to the definition: the same includes without Exc<Marker> make
    // another filter.
    EXPECT_NE(&world.filter<RequestAndPosition>(), &ab);
    EXPECT_NE((&world.filter<Inc<Request>, Exc<Marker>>()), &ab);
    EXPECT_NE(&world.filter<All>(), &ab);

    // The cache is per world: another world's filter sees only its own entities.
    ecs::World other;
    other.add<Request>(other.newEntity());
    EXPECT_EQ(world.filter<Inc<Request>>().count(), 0u);
    EXPECT_EQ(other.filter<Inc<Request>>().count(), 1u);
}

TEST(Ecs, FilterMembershipFollowsIncludesAndExcludes) {
    ecs::World world;
    const Entity e = world.newEntity();
    world.add<Position>(e);
    // The filter is built while the entity has only Position. From here on each add or delete
    // updates membership at once, since nothing is iterating.
    ecs::Filter& f = world.filter<Inc<Position, Request>, Exc<Marker>>();
    EXPECT_FALSE(f.contains(e));
    world.add<Request>(e);
    EXPECT_TRUE(f.contains(e));
    world.add<Marker>(e);
    EXPECT_FALSE(f.contains(e));
    world.del<Marker>(e);
    EXPECT_TRUE(f.contains(e));
    // Request remains, so the entity leaves the filter but stays alive.
    world.del<Position>(e);
    EXPECT_FALSE(f.contains(e));
    EXPECT_TRUE(world.alive(e));

    // A filter built late finds the entities that already match.
    const Entity late = world.newEntity();
    world.add<Marker>(late);
    world.add<Position>(late);
    // The first entity has lost Position and the late one carries the excluded Marker, so nothing
    // matches.
    EXPECT_TRUE((members(world.filter<Inc<Position>, Exc<Marker>>()).empty()));
    EXPECT_EQ((members(world.filter<Inc<Marker, Position>>())), std::vector<Entity>{late});
}

// Each delete here also ends the entity, because Request is its only component. All five are still
// visited, since removal from the filter waits until the loop is over.
TEST(Ecs, DeletingTheIncludedComponentDuringIterationSkipsNothing) {
    ecs::World world;
    for (int i = 0; i < 5; ++i)
        world.add<Request>(world.newEntity());
    int visited = 0;
    for (Entity e : world.each<Inc<Request>>()) {
        world.del<Request>(e);
        ++visited;
    }
    EXPECT_EQ(visited, 5);
    EXPECT_EQ(world.filter<Inc<Request>>().count(), 0u);
}

TEST(Ecs, IterationVisitsExactlyTheMembersItBeganWith) {
    ecs::World world;
    std::vector<Entity> tagged;
    for (int i = 0; i < 4; ++i) {
        tagged.push_back(world.newEntity());
        world.add<Request>(tagged.back());
    }
    const Entity outsider = world.newEntity();
    world.add<Position>(outsider);

    // The result is compared with tagged unsorted, which works because a fresh world hands out
    // rising ids.
    std::vector<Entity> visited;
    for (Entity e : world.each<Inc<Request>>()) {
        visited.push_back(e);
        if (visited.size() == 1) {
            // Making others members, or adding a fresh member, shows after the loop only.
            world.add<Request>(outsider);
            world.add<Request>(world.newEntity());
            // The two additions are pending, so the count still shows the four members the loop
            // began with.
            EXPECT_EQ(world.filter<Inc<Request>>().count(), 4u);
        }
    }
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(visited, tagged);
    // Four original members plus the outsider and the fresh entity.
    EXPECT_EQ(world.filter<Inc<Request>>().count(), 6u);
    EXPECT_TRUE(world.filter<Inc<Request>>().contains(outsider));
}

// A member deleted before its turn is still visited: the iteration yields the ids it began
// with, so a loop body must test `has` when earlier bodies can delete other members.
TEST(Ecs, MemberDeletedBeforeItsTurnIsStillYieldedAndLeavesAfterwards) {
    // Each visit deletes the other entity, so the test holds for either visiting order. The first
    // visit kills the second member; the second visit, on an id that is already dead, kills the
    // first, and no entity is left.
    ecs::World world;
    const Entity a = world.newEntity();
    const Entity b = world.newEntity();
    world.add<Request>(a);
    world.add<Request>(b);
    std::vector<Entity> visited;
    std::vector<bool> aliveOnVisit;
    for (Entity e : world.each<Inc<Request>>()) {
        visited.push_back(e);
        aliveOnVisit.push_back(world.alive(e));
        world.delEntity(e == a ? b : a); // the first visit deletes the other member
    }
    ASSERT_EQ(visited.size(), 2u);
    EXPECT_EQ(aliveOnVisit, (std::vector<bool>{true, false}));
    // Asking a dead id whether it has a component gives false, which is the test a loop body
    // needs.
    EXPECT_FALSE(world.has<Request>(visited[1]));
    EXPECT_TRUE(world.filter<Inc<Request>>().empty());
    EXPECT_EQ(world.entityCount(), 0u);
}

// The outer loop holds the Request filter, so each inner pass still sees three ids, dead ones
// included: 3 times 3 gives 9 pairs. Three outer turns over two Position entities give 6.
TEST(Ecs, NestedIterationsOfTheSameAndOtherFilters) {
    ecs::World world;
    for (int i = 0; i < 3; ++i)
        world.add<Request>(world.newEntity());
    for (int i = 0; i < 2; ++i)
        world.add<Position>(world.newEntity());

    int pairs = 0;
    int innerOther = 0;
    int outers = 0;
    for (Entity outer : world.each<Inc<Request>>()) {
        for (Entity inner : world.each<Inc<Request>>()) {
            ++pairs;
            (void)inner;
        }
        // Deleting the outer member inside an inner iteration of another filter.
        for (Entity p : world.each<Inc<Position>>()) {
            ++innerOther;
            (void)p;
            // The first inner turn deletes the outer member; on the second turn it no longer has a
            // Request and is left alone.
            if (world.has<Request>(outer)) world.del<Request>(outer);
        }
        ++outers;
        // The inner iteration of the same filter ended, yet the outer one still holds it.
        EXPECT_EQ(world.filter<Inc<Request>>().count(), 3u);
    }
    EXPECT_EQ(pairs, 9);
    EXPECT_EQ(innerOther, 6);
    EXPECT_EQ(outers, 3);
    EXPECT_TRUE(world.filter<Inc<Request>>().empty());
    // The three Request entities died with their only component, so the two Position entities
    // remain.
    EXPECT_EQ(world.entityCount(), 2u);
}

// A freed id handed out during a loop could make a stale id in that loop refer to a new entity.
// The release therefore waits for the outermost iteration, even one over an unrelated filter.
TEST(Ecs, IdsFreedDuringIterationAreNotReusedUntilEveryIterationEnds) {
    ecs::World world;
    const Entity a = world.newEntity();
    world.add<Request>(a);
    const Entity p = world.newEntity();
    world.add<Position>(p);

    for (Entity outer : world.each<Inc<Position>>()) {
        (void)outer;
        for (Entity e : world.each<Inc<Request>>()) {
            world.del<Request>(e);
            EXPECT_NE(world.newEntity(), a);
        }
        // The Request iteration ended but the Position one still runs.
        EXPECT_NE(world.newEntity(), a);
    }
    // With no iteration left, the freed id is the next one given out.
    EXPECT_EQ(world.newEntity(), a);
}

// Changes made while a filter is iterated are applied when it ends, whether few or most of its
// members changed: the members afterwards are exactly those that match then.
TEST(Ecs, ChangesDuringIterationLeaveExactlyTheMatchingMembers) {
    // Changing every member, every second or every seventh covers both many and few pending
    // changes out of 40.
    for (const int changedEvery : {1, 2, 7}) {
        SCOPED_TRACE("every " + std::to_string(changedEvery) + " changed");
        ecs::World world;
        std::vector<Entity> all;
        for (int i = 0; i < 40; ++i) {
            all.push_back(world.newEntity());
            world.add<Position>(all.back());
            world.add<Request>(all.back());
        }
        ecs::Filter& f = world.filter<Inc<Position, Request>, Exc<Marker>>();
        std::vector<Entity> joined;
        int step = 0;
        for (Entity e : ecs::Filter::Iteration(f)) {
            // The step is advanced here, so the switch sees the following number. With 1, all four
            // cases run ten times each. With 2, the switch sees odd numbers only, hence just the
            // Marker case and the default. With 7, it sees 1, 8, 15, 22, 29 and 36, which reaches
            // every case.
            if (step++ % changedEvery != 0) continue;
            switch (step % 4) {
            case 0:
                world.delEntity(e);
                break;
            case 1:
                world.add<Marker>(e);
                break;
            case 2:
                world.del<Request>(e);
                break;
            default: {
                // Request is added before Position, so the new entity matches only after the
                // second add; it must still join when the loop ends.
                const Entity fresh = world.newEntity();
                world.add<Request>(fresh);
                world.add<Position>(fresh);
                joined.push_back(fresh);
                all.push_back(fresh);
            }
            }
            // None of the four changes shows in the count while the loop runs.
            EXPECT_EQ(f.count(), 40u);
        }
        // The expected list is worked out from the world's own answers, independently of the
        // filter. It needs each id once in the list, which holds because ids freed during the loop
        // are not reused for the fresh entities.
        std::vector<Entity> expected;
        for (Entity e : all)
            if (world.alive(e) && world.has<Position>(e) && world.has<Request>(e) &&
                !world.has<Marker>(e))
                expected.push_back(e);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(members(f), expected);
        for (Entity e : joined)
            EXPECT_TRUE(f.contains(e));
    }
}

// Empty types keep no records: what an entity carries is told by the world alone.
TEST(Ecs, TagsAreCountedAndGoWithTheirEntity) {
    ecs::World world;
    // The pool is held by reference across the whole test, so the sizes below are read from one
    // object as entities come and go.
    auto& markers = world.pool<Marker>();
    const Entity a = world.newEntity();
    const Entity b = world.newEntity();
    world.add<Marker>(a);
    world.add<Marker>(b);
    world.add<Position>(b);
    EXPECT_EQ(markers.size(), 2u);
    EXPECT_FALSE(markers.has(ecs::kNoEntity));
    // An id that was not handed out also gives false instead of reading out of range.
    EXPECT_FALSE(markers.has(1000));
    // Deleting the entity clears it from the pools of both its types, which the two sizes below
    // show.
    world.delEntity(b);
    EXPECT_EQ(markers.size(), 1u);
    EXPECT_FALSE(markers.has(b));
    EXPECT_EQ(world.pool<Position>().size(), 0u);
    // The tag was the last component, so the entity goes too.
    world.del<Marker>(a);
    EXPECT_FALSE(world.alive(a));
    EXPECT_EQ(markers.size(), 0u);
    // The freed ids come back without the tag.
    const Entity again = world.newEntity();
    // Two ids are free and either may come back first; the test leaves that order open.
    EXPECT_TRUE(again == a || again == b);
    EXPECT_FALSE(markers.has(again));
    EXPECT_EQ(world.componentCount(again), 0);
}

struct Log {
    std::vector<std::string> lines;
};

// Has every step; logs through the group's shared object and posts a request when run.
class AllSteps final : public ecs::IInitSystem, public ecs::IRunSystem, public ecs::IDestroySystem {
public:
    explicit AllSteps(std::string name) : name_(std::move(name)) {}
    void init(ecs::Systems& s) override { s.shared<Log>().lines.push_back("init " + name_); }
    void run(ecs::Systems& s) override {
        s.shared<Log>().lines.push_back("run " + name_);
        // A new entity for each run, so the number of Request entities tells how many such systems
        // have run so far.
        s.world().add<Request>(s.world().newEntity());
    }
    void destroy(ecs::Systems& s) override { s.shared<Log>().lines.push_back("destroy " + name_); }

private:
    std::string name_;
};

// Has no init or destroy step, so the group passes it over in those phases.
class RunOnly final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& s) override {
        // Sees the request posted by the earlier system in the same run.
        s.shared<Log>().lines.push_back("run only sees " +
                                        std::to_string(s.world().filter<Inc<Request>>().count()));
    }
};

// Appears in the log during init alone, which shows that a group calls a system just for the steps
// it implements.
class InitOnly final : public ecs::IInitSystem {
public:
    void init(ecs::Systems& s) override { s.shared<Log>().lines.push_back("init only"); }
};

// Each phase walks the systems in order of addition. RunOnly stands between the two AllSteps, so
// it finds one request: "a" has posted and "b" has not. Destroying empties the group, which makes
// the last run do nothing.
TEST(Ecs, SystemGroupRunsStepsInOrderOfAddition) {
    ecs::World world;
    Log log;
    {
        // The group is given the address of the log, and its systems reach the same object through
        // shared<Log>().
        ecs::Systems group(world, &log);
        group.add<AllSteps>("a");
        group.add<InitOnly>();
        group.add<RunOnly>();
        group.add<AllSteps>("b");
        EXPECT_EQ(&group.world(), &world);
        EXPECT_EQ(&group.shared<Log>(), &log);

        group.init();
        group.run();
        group.destroy();
        EXPECT_TRUE(group.destroyed());
        EXPECT_TRUE(group.all().empty());
        group.run(); // nothing left to run
    }
    EXPECT_EQ(log.lines, (std::vector<std::string>{"init a", "init only", "init b",     //
                                                   "run a", "run only sees 1", "run b", //
                                                   "destroy a", "destroy b"}));
}

// The first group is destroyed by leaving its scope, which logs "destroy a". The second is
// destroyed twice by hand and logs once. It was not initialised, yet its destroy step still runs.
TEST(Ecs, SystemGroupDestroysOnceAlsoWhenLeftToItsDestructor) {
    ecs::World world;
    Log log;
    {
        ecs::Systems group(world, &log);
        group.add<AllSteps>("a");
        group.init();
    }
    ecs::Systems again(world, &log);
    again.add<AllSteps>("b");
    again.destroy();
    again.destroy();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"init a", "destroy a", "destroy b"}));
}

#ifndef NDEBUG
// These checks are asserts, which a build with NDEBUG drops, hence the guard around the test. Each
// dying statement runs in a child process, so the world here is unchanged by it and the next line
// starts from the same state.
TEST(EcsDeathTest, AddingAPresentOrReadingAnAbsentComponentAsserts) {
    ecs::World world;
    const Entity e = world.newEntity();
    world.add<Position>(e);
    EXPECT_DEATH(world.add<Position>(e), "already carries");
    EXPECT_DEATH(world.get<Request>(e), "does not carry");
    // This was the last component, so the entity is dead by the next line, and reading from it
    // asserts with the same message.
    world.del<Position>(e);
    EXPECT_DEATH(world.get<Position>(e), "does not carry");
    // A filter with nothing but exclusions is refused.
    EXPECT_DEATH(world.filter({}, {ecs::componentTypeId<Marker>()}), "at least one included");
}
#endif

} // namespace
