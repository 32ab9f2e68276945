/*
 * Pins down the behaviour that game code relies on in the engine: the object tree, component
 * hooks, frame phases, routines, random numbers, presses and keyboard focus, events, curves,
 * posted callbacks and audio sources. Most tests build a Scene, attach small components that write
 * to a log or a counter, run frames by hand and compare the exact sequence. Because the expected
 * logs fix the order of calls as well as their number, a change to the frame walk shows up here
 * first. PressStage and FocusStage supply ready layouts for the input tests.
 */
#include "platform/engine.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using engine::Button;
using engine::Object;
using engine::Ref;
using engine::Routine;
using engine::Scene;
using Log = std::vector<std::string>;

// Logs every lifecycle call with a tag.
class Probe : public engine::Component {
public:
    Probe(Log& log, std::string tag) : log_(&log), tag_(std::move(tag)) {}
    void onEnable() override { log_->push_back(tag_ + " enable"); }
    void onDisable() override { log_->push_back(tag_ + " disable"); }
    void start() override { log_->push_back(tag_ + " start"); }
    void update() override { log_->push_back(tag_ + " update"); }
    void lateUpdate() override { log_->push_back(tag_ + " late"); }

protected:
    Log* log_;
    std::string tag_;
};

// Log lines since the last call.
Log take(Log& log) {
    return std::exchange(log, {});
}

TEST(EngineHierarchy, SetParentKeepsLocalValuesAndOrdersChildren) {
    Scene scene;
    Object& a = scene.create("a");
    a.transform().localPosition = {100, 50, 0};
    a.transform().localScale = {2, 2, 1};
    Object& b = scene.create("b");
    b.transform().localPosition = {10, 20, 0};
    Object& c = scene.create("c", &a);

    // Moving appends to the new parent's list: c was made under a before b arrived, so b comes
    // second although it was created earlier.
    b.setParent(&a);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(b.transform().localPosition, (engine::Vec3{10, 20, 0}));
    // The parent's scale applies to the child's offset: 100 + 2 * 10 = 120 and 50 + 2 * 20 = 90.
    // The local values themselves stay as they were, so moving an object changes where it appears.
    EXPECT_EQ(b.worldPosition(), (engine::Vec3{120, 90, 0}));
    ASSERT_EQ(a.childCount(), 2);
    EXPECT_EQ(&a.child(0), &c);
    EXPECT_EQ(&a.child(1), &b);
    EXPECT_EQ(scene.roots(), std::vector<Object*>{&a});

    b.setParent(nullptr);
    EXPECT_EQ(b.transform().localPosition, (engine::Vec3{10, 20, 0}));
    EXPECT_EQ(a.childCount(), 1);
    // An object that returns to the top level goes to the end of the roots.
    EXPECT_EQ(scene.roots(), (std::vector<Object*>{&a, &b}));
}

TEST(EngineHierarchy, ActiveInHierarchyNeedsEveryAncestorActive) {
    Scene scene;
    Object& root = scene.create("root");
    Object& mid = scene.create("mid", &root);
    Object& leaf = scene.create("leaf", &mid);
    root.setActive(false);
    // activeSelf is the object's own switch and ignores its ancestors; activeInHierarchy combines
    // the whole chain.
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    root.setActive(true);
    mid.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(root.activeInHierarchy());
    // Leaves the inactive mid for the active root, so leaf becomes active without its own switch
    // being touched.
    leaf.setParent(&root);
    EXPECT_TRUE(leaf.activeInHierarchy());
}

TEST(EngineHierarchy, EnableAndDisableFireExactlyWhenActivityInHierarchyChanges) {
    Scene scene;
    Log log;
    Object& root = scene.create("root");
    Object& child = scene.create("child", &root);
    root.add<Probe>(log, "root");
    child.add<Probe>(log, "child");
    // Both objects were active when the probes were added, so onEnable ran at once, with no frame
    // in between.
    EXPECT_EQ(take(log), (Log{"root enable", "child enable"}));

    root.setActive(false);
    EXPECT_EQ(take(log), (Log{"root disable", "child disable"}));
    child.setActive(false); // already inactive in the hierarchy
    child.setActive(true);
    // Switching off what is already off fires nothing, and neither did the child's two switches
    // above, since its activity in the hierarchy never changed.
    root.setActive(false);
    EXPECT_TRUE(log.empty());

    // Set while root is off, so it is silent now but keeps the child out when root comes back.
    child.setActive(false);
    root.setActive(true);
    EXPECT_EQ(take(log), (Log{"root enable"}));
    child.setActive(true);
    EXPECT_EQ(take(log), (Log{"child enable"}));

    // Moving under an inactive parent and back.
    Object& off = scene.create("off");
    off.setActive(false);
    // setParent fires the hooks itself when the move changes activity; no frame is needed.
    child.setParent(&off);
    EXPECT_EQ(take(log), (Log{"child disable"}));
    child.setParent(&root);
    EXPECT_EQ(take(log), (Log{"child enable"}));
}

TEST(EngineHierarchy, ComponentAddedToInactiveObjectIsEnabledOnActivation) {
    Scene scene;
    Log log;
    Object& root = scene.create("root");
    root.setActive(false);
    Object& child = scene.create("child", &root);
    child.add<Probe>(log, "child");
    EXPECT_TRUE(log.empty());
    scene.frame(0.1f);
    EXPECT_TRUE(log.empty()); // no start or update while inactive
    root.setActive(true);
    EXPECT_EQ(take(log), (Log{"child enable"}));
    // start is held back until the first frame in which the object is active, and then runs just
    // before the first update.
    scene.frame(0.1f);
    EXPECT_EQ(take(log), (Log{"child start", "child update", "child late"}));
}

// Builds a child with a probe the first time it is enabled, as a menu filling its rows does.
class Spawner : public Probe {
public:
    using Probe::Probe;
    void onEnable() override {
        Probe::onEnable();
        // The flag is set before anything is created, so enabling the panel again does not add a
        // second row.
        if (spawned_) return;
        spawned_ = true;
        Object& row = scene().create("row", &object());
        row.add<Probe>(*log_, "row");
        object().add<Probe>(*log_, "extra");
    }

private:
    bool spawned_ = false;
};

TEST(EngineHierarchy, ChildrenAndComponentsMadeInOnEnableAreEnabledOnce) {
    Scene scene;
    Log log;
    Object& panel = scene.create("panel");
    panel.setActive(false);
    for (int i = 0; i < 4; ++i) // enough children that one more moves the list
        scene.create("old", &panel);
    panel.add<Spawner>(log, "panel");
    panel.setActive(true);
    // The row and the extra probe appear while the panel is still being enabled. Each must be
    // enabled once: a walk that also visited the new entries afterwards would log them twice.
    EXPECT_EQ(take(log), (Log{"panel enable", "row enable", "extra enable"}));
    panel.setActive(false);
    // On the way down the object's own components come before its children. The enable order above
    // differs only because the row was created before the extra probe.
    EXPECT_EQ(take(log), (Log{"panel disable", "extra disable", "row disable"}));
}

TEST(EngineLifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    Scene scene;
    Log log;
    Object& o = scene.create("o");
    o.add<Probe>(log, "p");
    take(log);
    scene.frame(0.1f);
    scene.frame(0.1f);
    EXPECT_EQ(log, (Log{"p start", "p update", "p late", "p update", "p late"}));
    take(log);

    // Disabled components wait; after re-activation start is not repeated.
    auto& q = o.add<Probe>(log, "q");
    // Clears only the component's own switch. Toggling the object afterwards must not bring q
    // back.
    q.enabled = false;
    o.setActive(false);
    o.setActive(true);
    take(log);
    scene.frame(0.1f);
    EXPECT_EQ(take(log), (Log{"p update", "p late"}));
    q.enabled = true;
    scene.frame(0.1f);
    // start runs inside the update walk, right before the component's own first update, so it
    // falls after p's update. lateUpdate is a separate walk once the updates are done.
    EXPECT_EQ(take(log), (Log{"p update", "q start", "q update", "p late", "q late"}));
}

// Adds a probe to its object, or creates one, during its first update.
class Adder : public engine::Component {
public:
    explicit Adder(Log& log) : log_(&log) {}
    void update() override {
        if (done_) return;
        done_ = true;
        object().add<Probe>(*log_, "added");
        scene().create("fresh").add<Probe>(*log_, "fresh");
    }

private:
    Log* log_;
    bool done_ = false;
};

// Covers a component added to the very object being updated and a new object made at the end of
// the tree. Both are enabled at once but get start and update only in the next frame. An object
// that the walk has yet to reach behaves differently, as a later test shows.
TEST(EngineLifecycle, ComponentsMadeDuringUpdatesBeginInTheNextFrame) {
    Scene scene;
    Log log;
    scene.create("o").add<Adder>(log);
    scene.frame(0.1f);
    EXPECT_EQ(take(log), (Log{"added enable", "fresh enable"}));
    scene.frame(0.1f);
    EXPECT_EQ(take(log), (Log{"added start", "added update", "fresh start", "fresh update",
                              "added late", "fresh late"}));
}

// Runs one change of the tree during its first update.
class Changer : public engine::Component {
public:
    explicit Changer(std::function<void()> change) : change_(std::move(change)) {}
    void update() override {
        // The function is taken out of the member before it is called, so the change happens once
        // even though update runs in each frame.
        if (change_) std::exchange(change_, nullptr)();
    }

private:
    std::function<void()> change_;
};

// The update walk sees switches and moves made by earlier updates of the same frame, whether
// they reach an object directly or through one of its ancestors.
TEST(EngineLifecycle, UpdatesFollowSwitchesAndMovesMadeEarlierInTheFrame) {
    // The changes are plain function pointers, so the lambdas may capture nothing and get the
    // objects as arguments.
    struct Case {
        const char* name;
        void (*change)(Object& later, Object& laterChild, Object& hiddenPanel, Object& shownPanel);
        Log expected; // the first frame's updates of the later objects
    };
    // Each change happens before the walk reaches the later objects. Switching off only the child
    // leaves "later update" alone, while moving the parent under the hidden panel silences both.
    // What becomes active through a change is updated in the same frame, in tree order: the object
    // taken out of the hidden panel ends under the last root, so it comes last.
    const Case cases[] = {
        {"ancestor switched off",
         [](Object& l, Object&, Object&, Object&) { l.setActive(false); },
         {}},
        {"child switched off",
         [](Object&, Object& c, Object&, Object&) { c.setActive(false); },
         {"later update"}},
        {"hidden panel switched on",
         [](Object&, Object&, Object& h, Object&) { h.setActive(true); },
         {"later update", "child update", "hidden update"}},
        {"moved under a hidden panel",
         [](Object& l, Object&, Object& h, Object&) { l.setParent(&h); },
         {}},
        {"moved out of a hidden panel",
         [](Object&, Object&, Object& h, Object& s) { h.child(0).setParent(&s); },
         {"later update", "child update", "hidden update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Log log;
        // Created before the others so that its update, which makes the change, comes first in the
        // walk.
        Object& first = scene.create("first");
        Object& later = scene.create("later");
        Object& child = scene.create("child", &later);
        Object& hidden = scene.create("hidden");
        Object& inHidden = scene.create("inHidden", &hidden);
        Object& shown = scene.create("shown");
        // Switched off before its child gets a probe, so that probe is not enabled until a case
        // brings it to life.
        hidden.setActive(false);
        later.add<Probe>(log, "later");
        child.add<Probe>(log, "child");
        inHidden.add<Probe>(log, "hidden");
        first.add<Changer>([&] { c.change(later, child, hidden, shown); });
        scene.frame(0.1f);
        Log updates;
        // Enable, disable and start lines depend on the case and are dropped; only the updates are
        // compared.
        for (const std::string& line : log)
            if (line.ends_with(" update")) updates.push_back(line);
        EXPECT_EQ(updates, c.expected);
    }
}

// Components that override only some of the frame's hooks, one of them out of sight.
class LateOnly : public engine::Component {
public:
    explicit LateOnly(Log& log) : log_(&log) {}
    void lateUpdate() override { log_->push_back("late-only late"); }

private:
    Log* log_;
};
class StartOnly : public engine::Component {
public:
    explicit StartOnly(Log& log) : log_(&log) {}
    void start() override { log_->push_back("start-only start"); }

private:
    Log* log_;
};
// The override is private but is still reached through the base class's virtual call. A scene that
// looked for hooks by naming the member on the derived type would miss it.
class PrivateUpdate : public engine::Component {
public:
    explicit PrivateUpdate(Log& log) : log_(&log) {}

private:
    void update() override { log_->push_back("private update"); }
    Log* log_;
};

// Guards against a frame walk that leaves out objects without hooks: such an object must be taken
// in again when it gains one, even in the middle of the frame.
TEST(EngineLifecycle, EveryOverriddenHookRunsAlsoOnObjectsThatHadNoneWhenTheFrameBegan) {
    Scene scene;
    Log log;
    Object& first = scene.create("first");
    Object& plain = scene.create("plain");
    plain.add<engine::Text>();
    Object& deep = scene.create("deep", &scene.create("holder"));
    deep.add<engine::Image>();
    deep.add<LateOnly>(log);
    deep.add<StartOnly>(log);
    deep.add<PrivateUpdate>(log);
    // Added by an earlier update of the same frame, before the walk reaches it.
    first.add<Changer>([&] { plain.add<Probe>(log, "added"); });

    scene.frame(0.1f);
    // plain precedes holder in the tree, so the probe added to it starts and updates in this same
    // frame, ahead of the components on deep. The two late hooks follow after all updates.
    EXPECT_EQ(take(log), (Log{"added enable", "added start", "added update", "start-only start",
                              "private update", "added late", "late-only late"}));
    scene.frame(0.1f);
    // The start lines are gone, since start runs once per component.
    EXPECT_EQ(take(log), (Log{"added update", "private update", "added late", "late-only late"}));
}

TEST(EngineLifecycle, RefReadsNullOnlyAfterEndOfFrameDestruction) {
    Scene scene;
    Log log;
    Object& root = scene.create("root");
    Object& child = scene.create("child", &root);
    Object& grandchild = scene.create("grandchild", &child);
    Object& sibling = scene.create("sibling", &root);
    child.add<Probe>(log, "child");
    grandchild.add<Probe>(log, "grandchild");
    Ref<Object> childRef = child;
    Ref<Object> grandRef = grandchild;
    Ref<Probe> probeRef = grandchild.get<Probe>();
    take(log);

    // Only marks the object. References still resolve and the hooks still run until the end of the
    // coming frame.
    scene.destroy(child);
    scene.destroy(child); // twice is once
    EXPECT_EQ(childRef.get(), &child);
    EXPECT_EQ(probeRef.get(), grandchild.get<Probe>());
    EXPECT_TRUE(child.markedForDestruction());
    scene.frame(0.1f);
    // The marked objects go through a full frame, start included, and are disabled at its end, the
    // parent before its child.
    EXPECT_EQ(take(log),
              (Log{"child start", "child update", "grandchild start", "grandchild update",
                   "child late", "grandchild late", "child disable", "grandchild disable"}));
    EXPECT_FALSE(childRef);
    // Destroying child takes its subtree along, so references to the grandchild and to its
    // component read null too.
    EXPECT_FALSE(grandRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(root.childCount(), 1);
    EXPECT_EQ(&root.child(0), &sibling);
    EXPECT_EQ(scene.objects(), (std::vector<Object*>{&root, &sibling}));
    EXPECT_EQ(scene.find("grandchild"), nullptr);
}

TEST(EngineLifecycle, DestroyingAnInactiveObjectFiresNoDisable) {
    Scene scene;
    Log log;
    Object& o = scene.create("o");
    const engine::ObjectId id = o.id();
    o.add<Probe>(log, "p");
    o.setActive(false);
    take(log);
    scene.destroy(o);
    scene.frame(0.1f);
    // onDisable already fired when the object was switched off, so destruction does not repeat it.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scene.object(id), nullptr);
}

class Doomed : public engine::Component {
public:
    explicit Doomed(Log& log) : log_(&log) {}
    // Destroying an active object disables it, which makes this hook a visible sign of the
    // destruction phase.
    void onDisable() override { log_->push_back("destroy"); }

private:
    Log* log_;
};

class Updater : public engine::Component {
public:
    explicit Updater(Log& log) : log_(&log) {}
    void update() override { log_->push_back("update"); }
    void lateUpdate() override { log_->push_back("late"); }

private:
    Log* log_;
};

Routine logOnce(Log& log) {
    log.push_back("routine");
    co_return;
}

// The work is registered in a different order from the one expected, so the logged sequence can
// come only from the frame's phases and not from the order of setup.
TEST(EngineFrame, PhasesRunInOrder) {
    Scene scene;
    Log log;
    scene.create("doomed").add<Doomed>(log);
    // Marked before the frame starts, yet its line comes last, because destruction waits for the
    // end of the frame.
    scene.destroy(*scene.find("doomed"));
    scene.create("updater").add<Updater>(log);
    auto& button = scene.create("button").add<Button>();
    button.onClick().add([&] { log.push_back("press"); });
    scene.queuePress(button);
    scene.start(logOnce(log));
    scene.mainThread().post([&] { log.push_back("queue"); });

    scene.frame(0.1f);
    EXPECT_EQ(log, (Log{"queue", "press", "update", "routine", "late", "destroy"}));
}

TEST(EngineFrame, TimeIsScaled) {
    Scene scene;
    scene.time().timeScale = 0.5f;
    scene.frame(0.2f);
    scene.frame(0.2f);
    // Each frame passes 0.2 s of real time at half speed, so deltaTime is 0.1 and two frames add
    // up to 0.2. The frame counter is not scaled.
    EXPECT_FLOAT_EQ(scene.time().deltaTime, 0.1f);
    EXPECT_NEAR(scene.time().time, 0.2, 1e-6);
    EXPECT_EQ(scene.time().frame, 2u);
}

// Records the frame number at every resume point.
Routine stepper(Scene& scene, std::vector<std::uint64_t>& frames, float wait) {
    frames.push_back(scene.time().frame);
    co_await engine::nextFrame();
    frames.push_back(scene.time().frame);
    co_await engine::seconds(wait);
    frames.push_back(scene.time().frame);
}

TEST(EngineRoutine, NextFrameAndSecondsResumeInTheirFrames) {
    Scene scene;
    std::vector<std::uint64_t> frames;
    scene.start(stepper(scene, frames, 0.5f));
    // start only registers the routine. Its body first runs inside a frame, so the first number
    // recorded is 1 and not 0.
    EXPECT_EQ(scene.runningRoutines(), 1u);
    for (int i = 0; i < 6; ++i)
        scene.frame(0.25f);
    // Frame 2 asks for 0.5 s: frames 3 and 4 add up to it.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2, 4}));
    EXPECT_EQ(scene.runningRoutines(), 0u);
}

TEST(EngineRoutine, SecondsCountScaledTime) {
    Scene scene;
    std::vector<std::uint64_t> frames;
    scene.time().timeScale = 0.5f;
    scene.start(stepper(scene, frames, 0.5f));
    for (int i = 0; i < 8; ++i)
        scene.frame(0.25f);
    // At half speed a frame counts 0.125 s, so the 0.5 s asked for in frame 2 takes four frames, 3
    // to 6.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2, 6}));
}

Routine spawnThenWait(Scene& scene, Log& log, std::vector<std::uint64_t>& frames) {
    // Starting routines from a routine grows the list that the scene is walking.
    for (int i = 0; i < 4; ++i)
        scene.start(logOnce(log));
    co_await engine::seconds(1.0f);
    frames.push_back(scene.time().frame);
}

// The starter's entry must survive when the list of routines grows while it is running; otherwise
// its wait could be written to a place that no longer belongs to it.
TEST(EngineRoutine, RoutinesStartedByARoutineBeginNextFrameAndTheStarterKeepsItsWait) {
    Scene scene;
    Log log;
    std::vector<std::uint64_t> frames;
    scene.start(spawnThenWait(scene, log, frames));
    scene.frame(0.25f);
    // The four new routines are not run in the frame that started them.
    EXPECT_TRUE(log.empty());
    scene.frame(0.25f);
    EXPECT_EQ(log.size(), 4u);
    for (int i = 0; i < 4; ++i)
        scene.frame(0.25f);
    // The wait of 1 s begins in frame 1, and frames 2 to 5 add 0.25 s each.
    EXPECT_EQ(frames, std::vector<std::uint64_t>{5});
}

// Sets a flag when the coroutine frame is destroyed.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

Routine forever(int& resumes, bool& destroyed) {
    // The loop never ends, so this local is destroyed only when the scene drops the coroutine
    // itself. That is how the tests see that a routine was released and not merely left unresumed.
    Guard guard{&destroyed};
    for (;;) {
        ++resumes;
        co_await engine::nextFrame();
    }
}

TEST(EngineRoutine, RoutinesOfADestroyedOwnerStop) {
    Scene scene;
    Object& owner = scene.create("owner");
    int owned = 0, free = 0;
    bool ownedGone = false, freeGone = false;
    // The owner is the second argument; the routine started without one lives on after the object
    // is gone.
    scene.start(forever(owned, ownedGone), &owner);
    scene.start(forever(free, freeGone));
    scene.frame(0.1f);
    scene.destroy(owner);
    scene.frame(0.1f); // still alive during this frame's routines
    // One resume in the first frame and one in the frame that ends with the owner's destruction.
    EXPECT_EQ(owned, 2);
    scene.frame(0.1f);
    scene.frame(0.1f);
    EXPECT_EQ(owned, 2);
    EXPECT_TRUE(ownedGone);
    // The routine without an owner was resumed in all four frames.
    EXPECT_EQ(free, 4);
    EXPECT_FALSE(freeGone);
    EXPECT_EQ(scene.runningRoutines(), 1u);
}

// Short-lived objects (a coin a second for hours) reuse the ids of destroyed ones, so the id
// table stays as large as the most objects alive at once; whatever pointed at a destroyed
// object keeps reading it as gone when a new one takes its id.
TEST(EngineLifecycle, IdsOfDestroyedObjectsGoToNewOnesAndOldReferencesStayGone) {
    Scene scene;
    Object& stage = scene.create("stage");
    Object& coin = scene.create("coin", &stage);
    const engine::ObjectId id = coin.id();
    // The id can pass to another object, so the serial is what tells the old holder from the new
    // one.
    const std::uint64_t serial = coin.serial();
    const Ref<Object> coinRef(coin);
    int resumes = 0;
    bool routineGone = false;
    scene.start(forever(resumes, routineGone), &coin);
    scene.frame(0.1f);
    scene.destroy(coin);
    scene.frame(0.1f);

    Object& next = scene.create("next", &stage);
    EXPECT_EQ(next.id(), id) << "the freed id is taken";
    EXPECT_NE(next.serial(), serial);
    EXPECT_FALSE(coinRef);
    // Looking up the reused id with the old serial gives null, and with the new serial the new
    // object.
    EXPECT_EQ(scene.object(id, serial), nullptr);
    EXPECT_EQ(scene.object(id, next.serial()), &next);
    scene.frame(0.1f);
    // The routine must be matched to its owner by more than the id, or it would carry on under the
    // new object.
    EXPECT_TRUE(routineGone) << "the routine's owner is gone, whoever has its id now";
    EXPECT_EQ(scene.objects(), (std::vector<Object*>{&stage, &next}));

    // Destruction waits for the end of the frame, so the 12 coins of a tick are alive together
    // with stage and next: 14 objects. The loop makes 6000 coins, and without reuse the ids would
    // grow with that number.
    for (int tick = 0; tick < 500; ++tick) {
        for (int c = 0; c < 12; ++c)
            scene.destroy(scene.create("coin", &stage));
        scene.frame(0.1f);
    }
    EXPECT_LE(scene.create("last").id(), 15) << "ids stay within the most alive at once";
}

class Counter : public engine::Component {
public:
    explicit Counter(int& updates) : updates_(&updates) {}
    void update() override { ++*updates_; }

private:
    int* updates_;
};

// An object made with no frame hooks (a coin's picture) leaves the update walk's order as it
// is; drawing and presses see it at once in its place, and what is added to it later runs.
TEST(EngineLifecycle, ObjectsMadeWithoutHooksAreDrawnInPlaceAndUpdatedOnceTheyHaveHooks) {
    Scene scene;
    Object& a = scene.create("a");
    Object& b = scene.create("b");
    int updates = 0;
    b.add<Counter>(updates);
    // This frame sets up the update walk before the coin exists, so the test covers adding to a
    // walk already in use.
    scene.frame(0.1f);
    EXPECT_EQ(updates, 1);

    Object& coin = scene.create("coin", &a);
    // The coin is listed between a and b at once, with no frame in between, although it was
    // created last.
    EXPECT_EQ(scene.objects(), (std::vector<Object*>{&a, &coin, &b})) << "drawn in tree order";
    scene.frame(0.1f);
    EXPECT_EQ(updates, 2);

    int coinUpdates = 0;
    // Gaining a hook must bring the coin into the walk, even though it was left out when it was
    // made.
    coin.add<Counter>(coinUpdates);
    scene.frame(0.1f);
    EXPECT_EQ(coinUpdates, 1);
    Object& spark = scene.create("spark", &coin);
    int sparkUpdates = 0;
    spark.add<Counter>(sparkUpdates);
    scene.frame(0.1f);
    EXPECT_EQ(coinUpdates, 2);
    EXPECT_EQ(sparkUpdates, 1);
    // b was updated once in each of the four frames, so adding objects ahead of it neither skipped
    // nor repeated it.
    EXPECT_EQ(updates, 4);
}

TEST(EngineRandom, WholeNumbersAreHalfOpenAndFloatsStayInTheClosedRange) {
    engine::Random random(7);
    int lo = 1000, hi = -1000;
    // The seed is fixed and there are only 60 possible values, so 5000 draws are plenty to meet
    // both ends. The upper bound 120 itself must not appear.
    for (int i = 0; i < 5000; ++i) {
        const int v = random.range(60, 120);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, 60);
    EXPECT_EQ(hi, 119);
    // The range 5 to 6 holds the single whole number 5.
    EXPECT_EQ(random.range(5, 6), 5);

    for (int i = 0; i < 1000; ++i) {
        const float f = random.range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    // Equal bounds are allowed for floats and give that value back.
    EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);
}

TEST(EngineRandom, SameSeedGivesTheSameSequence) {
    auto draw = [](engine::Random& r) {
        std::vector<float> out;
        // Alternates fractions and whole numbers, so the test also shows that both kinds of draw
        // repeat together from one seed.
        for (int i = 0; i < 20; ++i)
            out.push_back(i % 2 ? static_cast<float>(r.range(0, 1000)) : r.range(0.0f, 1.0f));
        return out;
    };
    engine::Random a(42), b(42), c(43);
    const auto first = draw(a);
    EXPECT_EQ(draw(b), first);
    EXPECT_NE(draw(c), first);
    // Seeding again starts the sequence over, whatever was drawn before.
    a.seed(42);
    EXPECT_EQ(draw(a), first);
    // The number given to a Scene seeds its own generator, so a whole scene can be replayed.
    Scene scene(42);
    EXPECT_EQ(draw(scene.random()), first);
}

// A canvas with a panel holding the button "below", and an object "above" drawn after the
// panel, both covering the point (270, 480).
struct PressStage {
    // The members below are initialised in the order they are declared and each uses earlier ones,
    // so the scene has to come first and a parent before its child.
    Scene scene;
    Object& canvas = scene.create("canvas");
    Object& panel = scene.create("panel", &canvas);
    Object& belowObject = scene.create("below", &panel);
    Button& below = belowObject.add<Button>();
    Object& above = scene.create("above", &canvas);
    int belowPresses = 0;

    PressStage() {
        // Positions are centres: a size of 540 by 960 around (270, 480) covers x from 0 to 540 and
        // y from 0 to 960. The children sit at local zero and cover the same area.
        canvas.transform().localPosition = {270, 480, 0};
        for (Object* o : {&canvas, &panel, &belowObject, &above})
            o->transform().size = {540, 960};
        belowObject.add<engine::Image>();
        // The listener captures this, so a PressStage must stay where it was built and not be
        // copied or moved.
        below.onClick().add([this] { ++belowPresses; });
    }
    void tap(engine::Vec2 at) {
        // Down and up are set for the same frame, which counts as a complete press.
        scene.pointer().position = at;
        scene.pointer().down = true;
        scene.pointer().up = true;
        scene.frame(0.1f);
    }
};

TEST(EnginePress, HitTestPicksTheTopmostTargetAndItsButton) {
    struct Case {
        const char* name;
        void (*setup)(PressStage&);
        const char* expected; // "below", "above" or "none"
    };
    // A target on top that cannot be pressed still takes the hit, so the answer is none and not
    // the button beneath it. The hit passes through only where the upper object is inactive, its
    // image is disabled or no raycast target, or its group lets rays through.
    const Case cases[] = {
        {"nothing above", [](PressStage&) {}, "below"},
        {"button above", [](PressStage& s) { s.above.add<Button>(); }, "above"},
        {"non-interactable button above",
         [](PressStage& s) { s.above.add<Button>().interactable = false; }, "none"},
        {"inactive button above",
         [](PressStage& s) {
             s.above.add<Button>();
             s.above.setActive(false);
         },
         "below"},
        {"dimmer image above", [](PressStage& s) { s.above.add<engine::Image>(); }, "none"},
        {"image above that is no raycast target",
         [](PressStage& s) { s.above.add<engine::Image>().raycastTarget = false; }, "below"},
        {"disabled image above",
         [](PressStage& s) { s.above.add<engine::Image>().enabled = false; }, "below"},
        {"dimmer in a group that lets rays through",
         [](PressStage& s) {
             s.above.add<engine::Image>();
             s.above.add<engine::CanvasGroup>().blocksRaycasts = false;
         },
         "below"},
        {"icon and label on the button",
         [](PressStage& s) {
             // The icon lies on top and is hit first, but it has no button of its own, so the hit
             // goes up to the button that holds it.
             Object& icon = s.scene.create("icon", &s.belowObject);
             icon.transform().size = {10, 10};
             icon.add<engine::Image>();
             s.scene.create("label", &icon).add<engine::Text>();
         },
         "below"},
        {"panel group not interactable",
         [](PressStage& s) { s.panel.add<engine::CanvasGroup>().interactable = false; }, "none"},
        {"panel hidden", [](PressStage& s) { s.panel.setActive(false); }, "none"},
        {"button itself not interactable", [](PressStage& s) { s.below.interactable = false; },
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressStage s;
        c.setup(s);
        Button* hit = s.scene.hitTest({270, 480});
        const std::string got = !hit ? "none" : hit == &s.below ? "below" : "above";
        EXPECT_EQ(got, c.expected);
        // x = 600 is beyond the canvas's right edge at 540.
        EXPECT_EQ(s.scene.hitTest({600, 480}), nullptr); // off the canvas
    }
}

TEST(EnginePress, PointerDownAndUpOnTheSameButtonPressesOnce) {
    PressStage s;
    s.tap({270, 480});
    EXPECT_EQ(s.belowPresses, 1);
    // The pointer flags count for one frame, so a further frame does not press again.
    s.scene.frame(0.1f);
    EXPECT_EQ(s.belowPresses, 1);

    // Down and up in different frames.
    s.scene.pointer().down = true;
    s.scene.frame(0.1f);
    EXPECT_EQ(s.belowPresses, 1);
    s.scene.pointer().up = true;
    s.scene.frame(0.1f);
    EXPECT_EQ(s.belowPresses, 2);

    // Down on the button, up on another one: neither is pressed.
    Button& other = s.above.add<Button>();
    // Shrinks the upper button to x from 220 to 320 and y from 430 to 530. The down point (400,
    // 800) misses it and reaches the lower button, while the up point (270, 480) lands on the
    // upper one.
    s.above.transform().size = {100, 100};
    int otherPresses = 0;
    other.onClick().add([&] { ++otherPresses; });
    s.scene.pointer().position = {400, 800};
    s.scene.pointer().down = true;
    s.scene.frame(0.1f);
    s.scene.pointer().position = {270, 480};
    s.scene.pointer().up = true;
    s.scene.frame(0.1f);
    EXPECT_EQ(s.belowPresses, 2);
    EXPECT_EQ(otherPresses, 0);
}

TEST(EnginePress, QueuedPressReachesOnlyPressableButtons) {
    struct Case {
        const char* name;
        void (*setup)(PressStage&);
        int presses;
    };
    const Case cases[] = {
        {"pressable", [](PressStage&) {}, 1},
        {"hidden", [](PressStage& s) { s.belowObject.setActive(false); }, 0},
        {"parent hidden", [](PressStage& s) { s.panel.setActive(false); }, 0},
        {"not interactable", [](PressStage& s) { s.below.interactable = false; }, 0},
        {"disabled", [](PressStage& s) { s.below.enabled = false; }, 0},
        {"group not interactable",
         [](PressStage& s) { s.canvas.add<engine::CanvasGroup>().interactable = false; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressStage s;
        c.setup(s);
        // pressable must give the same answer as the press phase, since both are meant to apply
        // one rule.
        EXPECT_EQ(engine::Scene::pressable(s.below), c.presses == 1);
        s.scene.queuePress(s.below);
        EXPECT_EQ(s.belowPresses, 0); // handled in the frame's press phase
        s.scene.frame(0.1f);
        EXPECT_EQ(s.belowPresses, c.presses);
    }
}

TEST(EnginePress, ButtonHiddenAfterQueueingIsNotPressed) {
    PressStage s;
    s.scene.queuePress(s.below);
    // Whether a button can be pressed is decided when the queue is handled and not when the press
    // is queued.
    s.belowObject.setActive(false);
    s.scene.frame(0.1f);
    EXPECT_EQ(s.belowPresses, 0);
}

TEST(EnginePress, TheBackKeyPressesTheTopmostReachableCancelButton) {
    struct Case {
        const char* name;
        void (*setup)(PressStage&);
        const char* expected; // "below", "above" or "none"
    };
    const Case cases[] = {
        {"no cancel button", [](PressStage&) {}, "none"},
        {"one below", [](PressStage& s) { s.below.cancel = true; }, "below"},
        {"a later one on top",
         [](PressStage& s) {
             s.below.cancel = true;
             s.above.add<Button>().cancel = true;
         },
         "above"},
        {"the later one hidden",
         [](PressStage& s) {
             s.below.cancel = true;
             s.above.add<Button>().cancel = true;
             s.above.setActive(false);
         },
         "below"},
        // A dimmer over a page keeps the back key from its close control, as from the pointer.
        {"covered by a dimmer",
         [](PressStage& s) {
             s.below.cancel = true;
             s.above.add<engine::Image>();
         },
         "none"},
        {"not interactable",
         [](PressStage& s) {
             s.below.cancel = true;
             s.below.interactable = false;
         },
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressStage s;
        int abovePresses = 0;
        c.setup(s);
        // Added after setup because only some cases put a button on the upper object.
        if (auto* b = s.above.get<Button>()) b->onClick().add([&] { ++abovePresses; });
        s.scene.keys().press(engine::Key::escape);
        s.scene.frame(0.1f);
        const std::string got = s.belowPresses ? "below" : abovePresses ? "above" : "none";
        EXPECT_EQ(got, c.expected);
        // Exactly one button is pressed even where two are marked as cancel.
        EXPECT_EQ(s.belowPresses + abovePresses, got == "none" ? 0 : 1);
        // The key was this frame's only.
        s.scene.frame(0.1f);
        EXPECT_EQ(s.belowPresses + abovePresses, got == "none" ? 0 : 1);
        EXPECT_FALSE(s.scene.keys().pressed(engine::Key::escape));
    }
}

// Three controls laid out out of tree order: c above the row of b (right) and a (left, a
// little lower), and a dimmer that may cover c.
struct FocusStage {
    Scene scene;
    Object& canvas = scene.create("canvas");
    // An entry appears when a control is pressed, so an empty map means that nothing was pressed.
    // Reading with [] adds an entry as well, so check for empty first.
    std::map<std::string, int> presses;

    FocusStage() {
        canvas.transform().localPosition = {270, 480, 0};
        canvas.transform().size = {540, 960};
        // Smaller y is higher on the screen. Created as b, a, c, the controls read as c, a, b: a
        // lies 10 units lower than b, but at a height of 40 they still count as one row, which is
        // read from the left.
        control("b", {100, -100});
        control("a", {-100, -90});
        control("c", {0, -300});
    }
    Button& control(const std::string& name, engine::Vec2 at) {
        Object& o = scene.create(name, &canvas);
        o.transform().localPosition = {at.x, at.y, 0};
        o.transform().size = {80, 40};
        auto& b = o.add<Button>();
        // The name is captured by value because the argument is gone by the time the button is
        // pressed.
        b.onClick().add([this, name] { ++presses[name]; });
        return b;
    }
    // A dimmer drawn over c takes presses there.
    void dim() {
        // Created last, so it is drawn over the controls. It spans the full width around c's
        // height and leaves a and b uncovered.
        Object& o = scene.create("dim", &canvas);
        o.transform().localPosition = {0, -300, 0};
        o.transform().size = {540, 100};
        o.add<engine::Image>();
    }
    void key(engine::Key k) {
        scene.keys().press(k);
        scene.frame(0.1f);
    }
    std::string focused() const {
        const Button* b = scene.focused();
        return b ? b->object().name() : "none";
    }
};

TEST(EngineFocus, KeysMoveTheRingInReadingOrderOverReachableControls) {
    using engine::Key;
    struct Case {
        const char* name;
        bool dimmed; // a dimmer drawn over c
        std::vector<Key> keys;
        const char* focused;
    };
    // The arrows walk the same sequence as Tab. Tab, down, right goes c, a, b, and a fourth Tab
    // returns to c; backwards it is b, a, c.
    const Case cases[] = {
        {"no key shows no ring", false, {}, "none"},
        {"tab starts at the top", false, {Key::tab}, "c"},
        {"a row reads from the left", false, {Key::tab, Key::tab}, "a"},
        {"down and right go on", false, {Key::tab, Key::down, Key::right}, "b"},
        {"tab wraps around", false, {Key::tab, Key::tab, Key::tab, Key::tab}, "c"},
        {"shift+tab starts at the end", false, {Key::backTab}, "b"},
        {"up and left go back", false, {Key::backTab, Key::up, Key::left}, "c"},
        {"a dimmed control is passed", true, {Key::tab}, "a"},
        {"the ring leaves a control a dimmer covers", false, {Key::tab, Key::escape}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FocusStage s;
        if (c.dimmed) s.dim();
        for (const Key k : c.keys) {
            // Escape stands for a page that opens over c after it was focused.
            if (k == Key::escape) s.dim();
            s.key(k);
        }
        EXPECT_EQ(s.focused(), c.focused);
        EXPECT_TRUE(s.presses.empty());
    }
}

TEST(EngineFocus, EnterAndSpacePressTheFocusedControlUnlessSpaceIsATap) {
    using engine::Key;
    FocusStage s;
    s.key(Key::enter); // shows the ring on c, presses nothing
    EXPECT_EQ(s.focused(), "c");
    EXPECT_TRUE(s.presses.empty());
    s.key(Key::enter);
    s.key(Key::space);
    EXPECT_EQ(s.presses["c"], 2);
    // While Space is set aside for tapping it no longer presses the focused control; Enter still
    // does.
    s.scene.setSpaceTaps(true);
    s.key(Key::space);
    EXPECT_EQ(s.presses["c"], 2);
    s.key(Key::enter);
    EXPECT_EQ(s.presses["c"], 3);
    // A press of the pointer (here on nothing) hides the ring: Space and Enter press nothing.
    s.scene.setSpaceTaps(false);
    // No control covers this point, so the count for c can change only through the keys that
    // follow.
    s.scene.pointer().position = {5, 950};
    s.scene.pointer().down = s.scene.pointer().up = true;
    s.scene.frame(0.1f);
    EXPECT_EQ(s.focused(), "none");
    s.key(Key::space);
    EXPECT_EQ(s.presses["c"], 3);
}

TEST(EngineFocus, AKeyPressesTheTopmostReachableButtonThatHasIt) {
    using engine::Key;
    FocusStage s;
    s.scene.find("a")->get<Button>()->key = Key::b;
    s.scene.find("b")->get<Button>()->key = Key::b;
    s.key(Key::b); // a comes later in the tree: it is drawn on top
    EXPECT_EQ(s.presses["a"], 1);
    EXPECT_EQ(s.presses["b"], 0);
    // A button that cannot be pressed does not hold the key back; it passes to the next one that
    // has it.
    s.scene.find("a")->get<Button>()->interactable = false;
    s.key(Key::b);
    // No button has this key, so nothing is pressed.
    s.key(Key::v);
    EXPECT_EQ(s.presses["a"], 1);
    EXPECT_EQ(s.presses["b"], 1);
}

TEST(EngineAnimation, ParametersAndPlaysRememberWhenTheyChanged) {
    Scene scene;
    Object& o = scene.create("dancer");
    auto& animator = o.add<engine::Animator>();
    auto& animation = o.add<engine::Animation>();
    // A parameter that was never set reads -1, which cannot be mistaken for a change at time 0.
    EXPECT_EQ(animator.changedAt("Dance"), -1.0);
    scene.frame(0.5f);
    // The first set counts as a change even though the value is false.
    animator.setBool("Dance", false);
    EXPECT_DOUBLE_EQ(animator.changedAt("Dance"), 0.5);
    scene.frame(0.5f);
    animator.setBool("Dance", false); // the same value is no change
    EXPECT_DOUBLE_EQ(animator.changedAt("Dance"), 0.5);
    animator.setBool("Dance", true);
    EXPECT_TRUE(animator.getBool("Dance"));
    EXPECT_DOUBLE_EQ(animator.changedAt("Dance"), 1.0);
    animation.play();
    EXPECT_TRUE(animation.playing);
    EXPECT_DOUBLE_EQ(animation.startedAt(), 1.0);
}

TEST(EngineEvent, ListenersRunInOrderAndCanBeRemovedOrCleared) {
    engine::Event event;
    Log log;
    event.add([&] { log.push_back("a"); });
    const auto b = event.add([&] { log.push_back("b"); });
    event.add([&] { log.push_back("c"); });
    event.invoke();
    EXPECT_EQ(take(log), (Log{"a", "b", "c"}));
    event.remove(b);
    event.remove(b); // unknown id: nothing happens
    event.invoke();
    EXPECT_EQ(take(log), (Log{"a", "c"}));
    event.clear();
    event.invoke();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(event.size(), 0u);
    // Ids stay unique after a clear.
    EXPECT_NE(event.add([] {}), b);
}

TEST(EngineEvent, ListenerAddedDuringInvokeRunsFromTheNextInvoke) {
    engine::Event event;
    int added = 0;
    event.add([&] {
        // The size is 1 only during the first invoke, so one listener is added. It grows the list
        // while the event is walking it, and must neither run yet nor disturb the walk.
        if (event.size() == 1) event.add([&] { ++added; });
    });
    event.invoke();
    EXPECT_EQ(added, 0);
    event.invoke();
    EXPECT_EQ(added, 1);
}

TEST(EngineEvent, ButtonsSharingAnEventFireTheSameListeners) {
    PressStage s;
    Button& copy = s.above.add<Button>();
    // From here both buttons refer to one event, so a listener added through either is seen by
    // both.
    copy.shareEventWith(s.below);
    EXPECT_EQ(&copy.onClick(), &s.below.onClick());
    s.scene.queuePress(copy);
    s.scene.frame(0.1f);
    EXPECT_EQ(s.belowPresses, 1);
    int late = 0;
    copy.onClick().add([&] { ++late; }); // added through the copy, seen by the original
    s.scene.queuePress(s.below);
    s.scene.frame(0.1f);
    EXPECT_EQ(s.belowPresses, 2);
    EXPECT_EQ(late, 1);
}

TEST(EngineCurve, EvaluatesPiecewiseLinearAndClampsAtTheEnds) {
    // Two keys share t = 0.5, which makes a jump. At exactly 0.5 the earlier key's value 3 counts;
    // after it the line runs from 5 to 0, so 0.75 gives 2.5.
    const engine::Curve curve{{{0.0f, 1.0f}, {0.5f, 3.0f}, {0.5f, 5.0f}, {1.0f, 0.0f}}};
    const std::pair<float, float> cases[] = {
        {-1.0f, 1.0f}, {0.0f, 1.0f}, {0.25f, 2.0f}, {0.5f, 3.0f},
        {0.75f, 2.5f}, {1.0f, 0.0f}, {2.0f, 0.0f},
    };
    for (auto [t, value] : cases)
        EXPECT_FLOAT_EQ(curve.evaluate(t), value) << "t = " << t;
    // A curve without keys gives 0, and one with a single key gives that key's value everywhere.
    EXPECT_EQ(engine::Curve{}.evaluate(0.5f), 0.0f);
    EXPECT_EQ((engine::Curve{{{0.3f, 4.0f}}}.evaluate(0.9f)), 4.0f);
}

TEST(EngineMainThread, CallbacksPostedFromOtherThreadsRunInTheNextFrameInOrder) {
    Scene scene;
    // One list per posting thread, because only the order within a thread is certain; how the two
    // mix is up to the scheduler.
    std::vector<int> ran[2]; // only touched on this thread, inside the frame
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
                scene.mainThread().post([&, t, i] { ran[t].push_back(i); });
        });
    // Joined before the frame, so all 400 callbacks are queued by the time it runs.
    for (auto& th : threads)
        th.join();
    EXPECT_FALSE(scene.mainThread().empty());
    EXPECT_TRUE(ran[0].empty());

    bool second = false;
    // The inner callback is posted while the queue is being emptied. Letting it wait a frame means
    // that a callback which posts itself again cannot keep a frame from ending.
    scene.mainThread().post([&] { scene.mainThread().post([&] { second = true; }); });
    scene.frame(0.1f);
    std::vector<int> expected(200);
    for (int i = 0; i < 200; ++i)
        expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(ran[0], expected);
    EXPECT_EQ(ran[1], expected);
    EXPECT_FALSE(second); // posted while draining: waits for the next frame
    scene.frame(0.1f);
    EXPECT_TRUE(second);
    EXPECT_TRUE(scene.mainThread().empty());
}

} // namespace

namespace {

TEST(EngineAudioSource, OneShotsNobodyTakesStayBounded) {
    engine::Scene scene;
    auto& source = scene.create("Sounds").add<engine::AudioSource>();
    // Nothing collects the sounds here, as in a game that runs without a sound frontend. The queue
    // must stop at its limit and drop the oldest entries.
    for (int i = 0; i < 1000; ++i)
        source.playOneShot("click" + std::to_string(i));
    ASSERT_EQ(source.pendingOneShots().size(), engine::AudioSource::kMaxPendingOneShots);
    EXPECT_EQ(source.pendingOneShots().back(), "click999") << "the latest are kept";
    // Taking hands over the queued sounds and leaves the queue empty.
    EXPECT_EQ(source.takeOneShots().size(), engine::AudioSource::kMaxPendingOneShots);
    EXPECT_TRUE(source.pendingOneShots().empty());
}

// A sound frontend follows the sources and listeners the scene has, not its objects.
TEST(EngineAudioSource, TheSceneListsTheLiveSourcesAndListeners) {
    engine::Scene scene;
    Object& audio = scene.create("Audio");
    auto& music = scene.create("Music", &audio).add<engine::AudioSource>();
    Object& coin = scene.create("coin");
    auto& chime = coin.add<engine::AudioSource>();
    auto& ears = scene.create("Camera").add<engine::AudioListener>();
    EXPECT_EQ(scene.audioSources(), (std::vector<engine::AudioSource*>{&music, &chime}));
    EXPECT_EQ(scene.audioListeners(), std::vector<engine::AudioListener*>{&ears});
    scene.destroy(coin);
    // The list changes when the object is destroyed at the end of the frame.
    scene.frame(0.1f);
    EXPECT_EQ(scene.audioSources(), std::vector<engine::AudioSource*>{&music});
    // Destroys the parent and not the object that holds the source, so the source has to leave the
    // list along with its subtree.
    scene.destroy(audio);
    scene.frame(0.1f);
    EXPECT_TRUE(scene.audioSources().empty()) << "a source goes with its parent";
    EXPECT_EQ(scene.audioListeners().size(), 1u);
}

} // namespace
