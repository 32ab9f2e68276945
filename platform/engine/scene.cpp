/*
 * Runs the scene: objects sit in a table indexed by id, and a cached depth-first order of the tree
 * drives updates, hit tests and the focus ring. A frame runs posted work, presses, updates,
 * routines and late updates, then deletes what was marked for destruction. Callbacks may change
 * the tree while it is walked, so a walk holds its order by shared_ptr, and version counters and
 * serials tell it what has gone stale.
 */
#include "platform/engine/scene.hpp"

#include <algorithm>
#include <array>

namespace engine {
// ---- Random ----

int Random::range(int minInclusive, int maxExclusive) {
    // The distribution needs its lower bound not above its upper one, so an empty range such as
    // (3, 3) returns 3 without a draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(gen_);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Closed range: draw on a grid that includes both ends.
    std::uniform_int_distribution<std::uint32_t> dist(0, 1u << 24);
    // A float holds every integer up to 2^24 exactly, so u reaches both 0 and 1; a draw of 2^23
    // gives 0.5.
    const float u = static_cast<float>(dist(gen_)) / static_cast<float>(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * u;
}

// ---- MainThreadQueue ----

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

void MainThreadQueue::drain() {
    // Only the swap happens under the lock. The functions run without it, so they may post more
    // without a deadlock; what they post waits for the next drain.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& fn : batch)
        fn();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

// ---- Scene ----

Scene::~Scene() {
    // Routines may hold references into objects: end them first.
    routines_.clear();
    objects_.clear();
}

Object& Scene::create(std::string name, Object* parent) {
    ObjectId id;
    // The id freed last is reused first, and the table grows only when none is free. The new
    // serial tells this object from the id's earlier holders.
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        id = static_cast<ObjectId>(objects_.size());
        objects_.emplace_back();
    }
    auto& slot = objects_[static_cast<std::size_t>(id)];
    slot = std::make_unique<Object>(*this, id, ++lastSerial_, std::move(name));
    Object& obj = *slot;
    obj.parent_ = parent;
    if (parent)
        parent->children_.push_back(&obj);
    else
        roots_.push_back(&obj);
    treeChanged();
    return obj;
}

// Only marks the object, which stays in the tree until destroyNow(). It is noted by id and serial,
// not by pointer, because it may be deleted earlier as part of a doomed ancestor's subtree.
void Scene::destroy(Object& obj) {
    if (obj.doomed_) return;
    obj.doomed_ = true;
    doomed_.emplace_back(obj.id(), obj.serial());
}

void Scene::audioSourceAdded(AudioSource& source) {
    // Lets destroyNow() search the audio lists only for objects that can be in them.
    source.object().heard_ = true;
    audioSources_.push_back(&source);
}

void Scene::audioListenerAdded(AudioListener& listener) {
    listener.object().heard_ = true;
    audioListeners_.push_back(&listener);
}

void Scene::detachFromParent(Object& obj) {
    // A root has no parent and is listed in roots_ instead. The object's own parent_ is left as it
    // was.
    auto& list = obj.parent_ ? obj.parent_->children_ : roots_;
    std::erase(list, &obj);
}

// Each root is tried before its descendants, and the roots in order, so with duplicate names the
// first in tree order wins.
Object* Scene::find(const std::string& name) const {
    for (Object* r : roots_) {
        if (r->name() == name) return r;
        if (Object* found = r->find(name)) return found;
    }
    return nullptr;
}

std::vector<Object*> Scene::objects() const {
    const std::shared_ptr<const TreeOrder> order = treeOrder();
    std::vector<Object*> live;
    live.reserve(order->objects.size());
    // The cached order may still name objects deleted since it was built; these are left out.
    for (std::size_t at = 0; at < order->objects.size(); ++at)
        if (liveAt(*order, at)) live.push_back(order->objects[at]);
    return live;
}

// A walk and the other uses check different version counters, so a change can outdate the order
// for one and not the other. A rebuild brings both up to date.
std::shared_ptr<const Scene::TreeOrder> Scene::treeOrder(OrderUse use) const {
    if (order_ &&
        (use == OrderUse::walk ? orderWalkVersion_ == walkVersion_ : orderVersion_ == treeVersion_))
        return order_;
    // Rebuilt in place unless a walk still holds the old one.
    if (!order_ || order_.use_count() > 1) order_ = std::make_shared<TreeOrder>();
    TreeOrder& order = *order_;
    order.objects.clear();
    order.ids.clear();
    order.serials.clear();
    order.subtreeEnd.clear();
    order.subtreeHooks.clear();
    // -1 marks an id that has no object in this order. Ids added to the table later lie beyond the
    // end, which indexInWalk() checks for.
    order.indexById.assign(objects_.size(), -1);
    for (Object* r : roots_)
        appendSubtree(*r, order);
    orderVersion_ = treeVersion_;
    orderWalkVersion_ = walkVersion_;
    return order_;
}

// Appends the object, then its children, to parallel arrays. subtreeEnd is one past the last
// descendant: for A with children B and D, and C under B, the order is A B C D with ends 4, 3, 3,
// 4. A loop that skips B jumps to index 2, and its own step leads on to D. The returned mask joins
// the hooks of the whole subtree.
std::uint8_t Scene::appendSubtree(Object& o, TreeOrder& order) const {
    const std::size_t at = order.objects.size();
    order.objects.push_back(&o);
    order.ids.push_back(o.id());
    order.serials.push_back(o.serial());
    // Placeholders, filled in below once the children are in. They are written by index because
    // the recursion may move the vectors.
    order.subtreeEnd.push_back(0);
    order.subtreeHooks.push_back(0);
    order.indexById[static_cast<std::size_t>(o.id())] = static_cast<std::int32_t>(at);
    std::uint8_t hooks = 0;
    for (std::uint8_t h : o.hooks_)
        hooks |= h;
    for (Object* c : o.children_)
        hooks |= appendSubtree(*c, order);
    order.subtreeEnd[at] = static_cast<std::uint32_t>(order.objects.size());
    order.subtreeHooks[at] = hooks;
    return hooks;
}

// A component added during a walk may need a hook that the stored subtree masks lack, so the flag
// turns off skipping by mask for the rest of that walk. An object outside the walk's order is not
// visited and needs no flag.
void Scene::hooksAdded(const Object& obj) {
    orderChanged();
    if (walk_ && indexInWalk(obj) >= 0) walkHooksAdded_ = true;
}

std::int32_t Scene::indexInWalk(const Object& obj) const {
    // -1: made after the walk's order, maybe under the id of an object since destroyed.
    const auto id = static_cast<std::size_t>(obj.id());
    if (id >= walk_->indexById.size()) return -1;
    const std::int32_t at = walk_->indexById[id];
    return at >= 0 && walk_->serials[static_cast<std::size_t>(at)] == obj.serial() ? at : -1;
}

// A move outdates the order and everything concluded from it about activity. With ancestryVersion_
// raised, activeBySelf() answers false for the rest of a running walk, so objects are asked
// directly.
void Scene::ancestryChanged() {
    ++treeVersion_;
    ++walkVersion_;
    ++ancestryVersion_;
    ++activityVersion_;
}

// During a walk the switched subtree is noted as an index range, so only objects in it lose the
// shortcut of activeBySelf(). In the order A B C D with C under B, switching B notes 1 up to but
// not including 3.
void Scene::activityChanged(const Object& obj) {
    ++activityVersion_;
    if (!walk_) return;
    const std::int32_t index = indexInWalk(obj);
    if (index < 0) return;
    const auto at = static_cast<std::size_t>(index);
    walkSwitched_.emplace_back(static_cast<std::uint32_t>(at), walk_->subtreeEnd[at]);
}

// True means that reaching this index already proves the object active, since switched-off
// subtrees were skipped on the way. False means unknown, not inactive: the caller then asks
// activeInHierarchy().
bool Scene::activeBySelf(std::size_t index) const {
    if (ancestryVersion_ != walkAncestry_) return false;
    for (const auto& [begin, end] : walkSwitched_)
        if (index >= begin && index < end) return false;
    return true;
}

// The whole list is built before the first deletion, because an object's children_ goes with it.
void Scene::collectDoomed(Object& obj, std::vector<Object*>& out) {
    out.push_back(&obj);
    for (Object* c : obj.children_)
        collectDoomed(*c, out);
}

void Scene::destroyNow() {
    // Whatever is marked while a batch is worked off lands in the emptied doomed_ and gets a round
    // of its own.
    while (!doomed_.empty()) {
        std::vector<std::pair<ObjectId, std::uint64_t>> batch;
        batch.swap(doomed_);
        for (const auto& [id, serial] : batch) {
            Object* root = object(id, serial);
            // Null when an earlier entry of the batch deleted it along with an ancestor.
            if (!root) continue;
            // Switched off first, while the subtree is still whole and attached.
            if (root->activeInHierarchy()) root->setActive(false);
            detachFromParent(*root);
            std::vector<Object*> subtree;
            collectDoomed(*root, subtree);
            // The tree order passes them by from now on: no rebuild needed.
            for (Object* o : subtree) {
                if (o->heard_) {
                    // These lists hold plain pointers, and the test reads the component, so
                    // entries must go before the object is deleted.
                    std::erase_if(audioSources_, [o](auto* c) { return &c->object() == o; });
                    std::erase_if(audioListeners_, [o](auto* c) { return &c->object() == o; });
                }
                const ObjectId freed = o->id();
                objects_[static_cast<std::size_t>(freed)].reset();
                freeIds_.push_back(freed);
            }
        }
    }
    // Forgotten here so that the release is not compared with a deleted button.
    if (pressedOnDown_ && !object(pressedOnDownId_, pressedOnDownSerial_)) pressedOnDown_ = nullptr;
}

// The owner is kept as id and serial, so that runRoutines() can tell when it was destroyed even if
// its id has been reused. Without an owner the routine runs until it is done.
void Scene::start(Routine routine, Object* owner) {
    Running r;
    r.routine = std::move(routine);
    r.hasOwner = owner != nullptr;
    r.owner = owner ? owner->id() : -1;
    r.ownerSerial = owner ? owner->serial() : 0;
    r.wakeFrame = 0; // first resume in the next sequence phase
    routines_.push_back(std::move(r));
}

void Scene::runRoutines() {
    // Routines started while running begin in the next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running* r = &routines_[i];
        if (r->hasOwner && !object(r->owner, r->ownerSerial)) {
            // An empty routine destroys the coroutine with its locals and counts as done, so the
            // sweep below removes it. An owner that is merely switched off does not end its
            // routines.
            r->routine = Routine();
            continue;
        }
        if (r->routine.done() || time_.frame < r->wakeFrame || time_.time < r->wakeAt) continue;
        r->routine.resume();
        // The body may have started routines and moved the vector: look the entry up again.
        r = &routines_[i];
        if (r->routine.done()) continue;
        const WaitRequest& w = r->routine.waiting();
        // Both limits must be met. seconds(0.5) asked for in frame 600 at time 10 sets 601 and
        // 10.5; seconds(0) still waits one frame, and nextFrame() sets a time of 0 so that only
        // the frame counts.
        r->wakeFrame = time_.frame + 1;
        r->wakeAt =
            w.kind == WaitRequest::Kind::seconds ? time_.time + static_cast<double>(w.seconds) : 0;
    }
    std::erase_if(routines_, [](const Running& r) { return r.routine.done(); });
}

// Waits for the next runPresses(): a press queued by an update runs in the next frame, one queued
// by posted work in the same frame.
void Scene::queuePress(Button& button) {
    presses_.emplace_back(&button);
}

// Asks only whether the button may act, not whether something covers it; reachable() adds that.
// One group above it that is not interactable, or does not block raycasts, is enough to refuse.
bool Scene::pressable(const Button& button) {
    const Object& o = button.object();
    if (!button.enabled || !button.interactable || !o.activeInHierarchy()) return false;
    for (const Object* p = &o; p; p = p->parent())
        if (auto* group = p->get<CanvasGroup>();
            group && (!group->interactable || !group->blocksRaycasts))
            return false;
    return true;
}

const Object* Scene::hitTarget(Vec2 point) const {
    // Tree order is draw order: the last target hit in the walk is the topmost.
    const std::shared_ptr<const TreeOrder> order = treeOrder();
    const std::vector<Object*>& list = order->objects;
    const Object* top = nullptr;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Every ancestor was passed as live and active; an inactive object's subtree is
        // inactive too, and a destroyed one's is gone with it.
        if (!liveAt(*order, i) || !list[i]->activeSelf_) {
            // One less than the end, as the loop's own step adds one.
            i = order->subtreeEnd[i] - 1;
            continue;
        }
        const Object* o = list[i];
        // The cheap tests first: most objects are no target.
        if (!o->pressTarget_ || o->markedForDestruction()) continue;
        const auto* button = o->get<Button>();
        const auto* image = o->get<Image>();
        if (!(button && button->enabled) && !(image && image->enabled && image->raycastTarget))
            continue;
        if (!o->worldRect().contains(point)) continue;
        // A single group that does not block raycasts lets the pointer through everything beneath
        // it, so an earlier hit stays on top.
        bool groupBlocks = true;
        for (const Object* p = o; p; p = p->parent())
            if (auto* g = p->get<CanvasGroup>(); g && !g->blocksRaycasts) groupBlocks = false;
        if (!groupBlocks) continue;
        top = o;
    }
    return top;
}

// The nearest enabled button at or above the target decides. When it cannot be pressed the result
// is null, and nothing beneath it gets the press.
Button* Scene::hitTest(Vec2 point) const {
    // The press goes to the button the target belongs to (a label or icon is part of its
    // button); any other target, such as a dimmer drawn above, takes the press itself.
    for (const Object* o = hitTarget(point); o; o = o->parent())
        if (auto* button = o->get<Button>(); button && button->enabled)
            return pressable(*button) ? button : nullptr;
    return nullptr;
}

// Only the centre is tested: a button with its centre covered is not reachable even if its edges
// show.
bool Scene::reachable(const Button& button) const {
    if (!pressable(button)) return false;
    const Rect r = button.object().worldRect();
    return hitTest({r.x + r.w / 2, r.y + r.h / 2}) == &button;
}

Button* Scene::topmostReachable(const std::function<bool(const Button&)>& wanted) const {
    const std::shared_ptr<const TreeOrder> order = treeOrder();
    const std::vector<Object*>& list = order->objects;
    // Walks the draw order backwards, so the first match is the topmost. The cheap question comes
    // first, because reachable() runs a whole hit test.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (!liveAt(*order, i)) continue;
        auto* button = list[i]->get<Button>();
        if (button && wanted(*button) && reachable(*button)) return button;
    }
    return nullptr;
}

Button* Scene::cancelTarget() const {
    return topmostReachable([](const Button& b) { return b.cancel; });
}

std::vector<Button*> Scene::focusOrder() const {
    const std::shared_ptr<const TreeOrder> order = treeOrder();
    std::vector<std::pair<Rect, Button*>> found;
    for (std::size_t i = 0; i < order->objects.size(); ++i) {
        if (!liveAt(*order, i)) continue;
        auto* button = order->objects[i]->get<Button>();
        if (button && reachable(*button)) found.emplace_back(button->object().worldRect(), button);
    }
    // Rows by centre height; a button whose centre lies within the first of a row's height
    // joins that row, which then reads from the left.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Equal centres keep their tree order, as the sort is stable.
        return a.first.y + a.first.h / 2 < b.first.y + b.first.h / 2;
    });
    std::vector<Button*> out;
    for (std::size_t start = 0; start < found.size();) {
        const Rect& first = found[start].first;
        // Copied before the sort below puts another button in this place. A first button at y 100
        // with height 40 gives 140: a centre at 140 joins the row, one at 141 begins the next.
        const float rowBottom = first.y + first.h;
        std::size_t end = start + 1;
        while (end < found.size() && found[end].first.y + found[end].first.h / 2 <= rowBottom)
            ++end;
        std::stable_sort(found.begin() + static_cast<std::ptrdiff_t>(start),
                         found.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
        for (std::size_t i = start; i < end; ++i)
            out.push_back(found[i].second);
        start = end;
    }
    return out;
}

// Worked out at each call, so a covered button gives null while focus_ keeps it.
Button* Scene::focused() const {
    Button* b = focus_.get();
    return focusShown_ && b && reachable(*b) ? b : nullptr;
}

void Scene::moveFocus(int step) {
    const std::vector<Button*> order = focusOrder();
    // With nothing to focus the ring hides until the next key.
    focusShown_ = !order.empty();
    if (order.empty()) return;
    const auto at = std::find(order.begin(), order.end(), focus_.get());
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    // Without a current place in the order, a step forward enters at the first button and a step
    // back at the last.
    std::ptrdiff_t next = step > 0 ? 0 : count - 1;
    // Adding count keeps the sum from going negative: of 4 buttons, a step of -1 from 0 gives (0 -
    // 1 + 4) % 4 = 3.
    if (at != order.end()) next = ((at - order.begin()) + step + count) % count;
    focus_ = Ref<Button>(order[static_cast<std::size_t>(next)]);
}

void Scene::runKeys() {
    if (keys_.pressed(Key::escape))
        if (Button* back = cancelTarget()) presses_.emplace_back(back);
    // Relies on the order of Key: the digits and letters come last, from digit1 on.
    for (int k = static_cast<int>(Key::digit1); k < kKeyCount; ++k) {
        const auto key = static_cast<Key>(k);
        if (!keys_.pressed(key)) continue;
        if (Button* b = topmostReachable([key](const Button& c) { return c.key == key; }))
            presses_.emplace_back(b);
    }
    // A ring left on a control that went away or was covered moves to the first one shown.
    if (focusShown_ && !focused()) {
        focus_ = Ref<Button>();
        moveFocus(1);
    }
    const bool forward =
        keys_.pressed(Key::tab) || keys_.pressed(Key::down) || keys_.pressed(Key::right);
    const bool back =
        keys_.pressed(Key::backTab) || keys_.pressed(Key::up) || keys_.pressed(Key::left);
    const bool enter = keys_.pressed(Key::enter) || (keys_.pressed(Key::space) && !spaceTaps_);
    // With the ring hidden, the key only brings it back, moved on from the control it last marked
    // or at an end of the order, and presses nothing. Space does not bring it back.
    if (!focusShown_ && (forward || back || keys_.pressed(Key::enter))) {
        moveFocus(back && !forward ? -1 : 1);
        return;
    }
    // Opposite directions in one frame cancel out and let Enter through; a single direction wins
    // over Enter.
    if (forward != back)
        moveFocus(forward ? 1 : -1);
    else if (enter)
        if (Button* b = focused()) presses_.emplace_back(b);
}

void Scene::runPresses() {
    runKeys();
    if (pointer_.down) {
        focusShown_ = false;
        // Id and serial are noted too, since the button may be destroyed before the pointer is
        // released.
        pressedOnDown_ = hitTest(pointer_.position);
        pressedOnDownId_ = pressedOnDown_ ? pressedOnDown_->object().id() : -1;
        pressedOnDownSerial_ = pressedOnDown_ ? pressedOnDown_->object().serial() : 0;
    }
    // A press needs down and up on the same button. Both may come in one frame, as down is handled
    // first.
    if (pointer_.up) {
        Button* released = hitTest(pointer_.position);
        if (released && released == pressedOnDown_ &&
            object(pressedOnDownId_, pressedOnDownSerial_))
            presses_.emplace_back(released);
        pressedOnDown_ = nullptr;
    }
    // Presses queued by the listeners go into the emptied presses_ and wait for the next frame.
    // Each button is checked again just before it fires, because an earlier press of the batch may
    // have disabled or hidden it.
    std::vector<Ref<Button>> batch;
    batch.swap(presses_);
    for (auto& ref : batch)
        if (Button* b = ref.get(); b && pressable(*b)) {
            anyPress_.invoke();
            b->onClick().invoke();
        }
}

void Scene::runUpdates(bool late) {
    // Objects made during the walk are not in its order: they begin in the next frame.
    const std::shared_ptr<const TreeOrder> order = treeOrder(OrderUse::walk);
    const std::vector<Object*>& list = order->objects;
    walk_ = order.get();
    walkAncestry_ = ancestryVersion_;
    walkSwitched_.clear();
    walkHooksAdded_ = false;
    // Clears walk_ however the function is left, so that later changes are not noted against an
    // order nobody walks.
    struct EndWalk {
        const TreeOrder*& walk;
        ~EndWalk() { walk = nullptr; }
    } endWalk{walk_};
    // The update pass also marks as started what only has a late update.
    const std::uint8_t wanted =
        late ? std::uint8_t{detail::kLateHook}
             : std::uint8_t{detail::kStartHook | detail::kUpdateHook | detail::kLateHook};
    for (std::size_t at = 0; at < list.size(); ++at) {
        // A destroyed subtree is gone as a whole.
        if (!liveAt(*order, at)) {
            at = order->subtreeEnd[at] - 1;
            continue;
        }
        // Skipping by activeSelf_ holds only while no object has moved: after a move the stored
        // range may include objects that now hang elsewhere.
        Object* o = list[at];
        // A subtree with nothing to run in this pass, or one switched off with its root, is
        // passed by; no update runs meanwhile.
        if ((!walkHooksAdded_ && (order->subtreeHooks[at] & wanted) == 0) ||
            (ancestryVersion_ == walkAncestry_ && !o->activeSelf_)) {
            at = order->subtreeEnd[at] - 1;
            continue;
        }
        if (!activeBySelf(at) && !o->activeInHierarchy()) continue;
        // Components added during the walk are updated from the next frame on.
        std::uint64_t activeAt = activityVersion_; // the object was active as of this
        const std::size_t count = o->components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Hooks and components are reached by index, as an update that adds a component may
            // move both vectors.
            if ((o->hooks_[i] & wanted) == 0) continue;
            Component* c = o->components_[i].get();
            // A disabled component is not marked as started either: its start() waits for the
            // first update pass that finds it enabled.
            if (!c->enabled) continue;
            // An update may have switched the object or an ancestor off.
            if (activityVersion_ != activeAt) {
                if (!o->activeInHierarchy()) continue;
                activeAt = activityVersion_;
            }
            if (late) {
                // Nothing runs before start: one added during this frame's updates waits.
                if (c->started_) c->lateUpdate();
                continue;
            }
            if (!c->started_) {
                c->started_ = true;
                c->start();
            }
            c->update();
        }
    }
}

void Scene::frame(float deltaTime) {
    // With a timeScale of 0 the time stands still but frames still count, so routines waiting for
    // nextFrame() go on while those waiting for seconds do not.
    time_.deltaTime = deltaTime * time_.timeScale;
    time_.time += static_cast<double>(time_.deltaTime);
    ++time_.frame;
    mainThread_.drain();
    runPresses();
    runUpdates(false);
    runRoutines();
    runUpdates(true);
    // Deletion comes after the last walk, so an object destroyed during the frame exists through
    // all its phases.
    destroyNow();
    // Down, up and the keys last one frame; the pointer's position stays.
    pointer_.down = false;
    pointer_.up = false;
    keys_.clear();
}

// The first enabled listener decides, and a disabled one is passed over.
Scene::Hearing Scene::hearing() const {
    for (const AudioListener* listener : audioListeners_)
        if (listener->enabled) return {listener->music, listener->sounds};
    return {};
}

} // namespace engine

namespace engine {

namespace {

// Must follow the order of Key, whose values index it. A missing entry would be null, which
// keyNamed() cannot compare with a string.
constexpr std::array<const char*, kKeyCount> kKeyNames{
    "space", "escape", "tab", "shift+tab", "up", "down", "left", "right", "enter",
    "1",     "2",      "3",   "4",         "5",  "b",    "v",    "r"};

} // namespace

const char* keyName(Key k) {
    return kKeyNames[static_cast<std::size_t>(k)];
}

// The match is exact, case included; an unknown name gives nullopt.
std::optional<Key> keyNamed(const std::string& name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return std::nullopt;
}

} // namespace engine
