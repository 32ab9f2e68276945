#include "platform/engine/scene.hpp"

#include <algorithm>

namespace engine {

// ---- Curve ----

float Curve::evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        if (t <= t1) {
            const auto& [t0, v0] = keys[i - 1];
            const float span = t1 - t0;
            return span > 0 ? v0 + (v1 - v0) * ((t - t0) / span) : v1;
        }
    }
    return keys.back().second;
}

// ---- Random ----

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(gen_);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Closed range: draw on a grid that includes both ends.
    std::uniform_int_distribution<std::uint32_t> dist(0, 1u << 24);
    const float u = static_cast<float>(dist(gen_)) / static_cast<float>(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * u;
}

// ---- MainThreadQueue ----

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

void MainThreadQueue::drain() {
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

// ---- Component / Object ----

Scene& Component::scene() const {
    return object_->scene();
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::propagateActive(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now == wasActive) return;
    // Callbacks may add components or create children; those were told by attach already.
    const std::vector<Object*> children = children_;
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (now)
            components_[i]->onEnable();
        else
            components_[i]->onDisable();
    }
    for (Object* child : children)
        if (child->parent_ == this && child->activeSelf_) child->propagateActive(wasActive);
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    propagateActive(was);
}

void Object::setParent(Object* parent) {
    if (parent == parent_) return;
    const bool was = activeInHierarchy();
    scene_->detachFromParent(*this);
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else
        scene_->roots_.push_back(this);
    propagateActive(was);
}

int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Object::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

Object* Object::find(const std::string& name) const {
    for (Object* c : children_) {
        if (c->name_ == name) return c;
        if (Object* deeper = c->find(name)) return deeper;
    }
    return nullptr;
}

Vec3 Object::worldScale() const {
    Vec3 s = transform_.localScale;
    for (const Object* p = parent_; p; p = p->parent_)
        s = s.scaled(p->transform_.localScale);
    return s;
}

Vec3 Object::worldPosition() const {
    if (!parent_) return transform_.localPosition;
    return parent_->worldPosition() + transform_.localPosition.scaled(parent_->worldScale());
}

void Object::setWorldPosition(Vec3 p) {
    if (!parent_) {
        transform_.localPosition = p;
        return;
    }
    const Vec3 base = parent_->worldPosition();
    const Vec3 s = parent_->worldScale();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    transform_.localPosition = {div(p.x - base.x, s.x), div(p.y - base.y, s.y),
                                div(p.z - base.z, s.z)};
}

Rect Object::worldRect() const {
    const Vec3 c = worldPosition();
    const Vec3 s = worldScale();
    const float w = transform_.size.x * s.x;
    const float h = transform_.size.y * s.y;
    return {c.x - w / 2, c.y - h / 2, w, h};
}

void Object::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (activeInHierarchy()) ref.onEnable();
}

// ---- Scene ----

Scene::~Scene() {
    // Routines may hold references into objects: end them first.
    routines_.clear();
    objects_.clear();
}

Object& Scene::create(std::string name, Object* parent) {
    const auto id = static_cast<ObjectId>(objects_.size());
    objects_.push_back(std::make_unique<Object>(*this, id, std::move(name)));
    Object& obj = *objects_.back();
    obj.parent_ = parent;
    if (parent)
        parent->children_.push_back(&obj);
    else
        roots_.push_back(&obj);
    return obj;
}

void Scene::destroy(Object& obj) {
    if (obj.doomed_) return;
    obj.doomed_ = true;
    doomed_.push_back(obj.id());
}

void Scene::detachFromParent(Object& obj) {
    auto& list = obj.parent_ ? obj.parent_->children_ : roots_;
    std::erase(list, &obj);
}

Object* Scene::find(const std::string& name) const {
    for (Object* r : roots_) {
        if (r->name() == name) return r;
        if (Object* found = r->find(name)) return found;
    }
    return nullptr;
}

std::vector<Object*> Scene::objects() const {
    std::vector<Object*> out;
    std::vector<Object*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(*it);
    }
    return out;
}

void Scene::collectDoomed(Object& obj, std::vector<Object*>& out) {
    out.push_back(&obj);
    for (Object* c : obj.children_)
        collectDoomed(*c, out);
}

void Scene::destroyNow() {
    while (!doomed_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(doomed_);
        for (ObjectId id : batch) {
            Object* root = object(id);
            if (!root) continue;
            if (root->activeInHierarchy()) root->setActive(false);
            detachFromParent(*root);
            std::vector<Object*> subtree;
            collectDoomed(*root, subtree);
            for (Object* o : subtree)
                objects_[static_cast<std::size_t>(o->id())].reset();
        }
    }
    if (pressedOnDown_ && !alive(pressedOnDownId_)) pressedOnDown_ = nullptr;
}

void Scene::start(Routine routine, Object* owner) {
    Running r;
    r.routine = std::move(routine);
    r.hasOwner = owner != nullptr;
    r.owner = owner ? owner->id() : -1;
    r.wakeFrame = 0; // first resume in the next sequence phase
    routines_.push_back(std::move(r));
}

void Scene::runRoutines() {
    // Routines started while running begin in the next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running* r = &routines_[i];
        if (r->hasOwner && !alive(r->owner)) {
            r->routine = Routine();
            continue;
        }
        if (r->routine.done() || time_.frame < r->wakeFrame || time_.time < r->wakeAt) continue;
        r->routine.resume();
        // The body may have started routines and moved the vector: look the entry up again.
        r = &routines_[i];
        if (r->routine.done()) continue;
        const WaitRequest& w = r->routine.waiting();
        r->wakeFrame = time_.frame + 1;
        r->wakeAt =
            w.kind == WaitRequest::Kind::seconds ? time_.time + static_cast<double>(w.seconds) : 0;
    }
    std::erase_if(routines_, [](const Running& r) { return r.routine.done(); });
}

void Scene::queuePress(Button& button) {
    presses_.emplace_back(&button);
}

bool Scene::pressable(const Button& button) {
    const Object& o = button.object();
    if (!button.enabled || !button.interactable || !o.activeInHierarchy()) return false;
    for (const Object* p = &o; p; p = p->parent())
        if (auto* group = p->get<CanvasGroup>();
            group && (!group->interactable || !group->blocksRaycasts))
            return false;
    return true;
}

Button* Scene::hitTest(Vec2 point) const {
    // Tree order is draw order: the last target hit in the walk is the topmost.
    const Object* top = nullptr;
    for (Object* o : objects()) {
        if (!o->activeInHierarchy() || o->markedForDestruction()) continue;
        if (!o->worldRect().contains(point)) continue;
        bool groupBlocks = true;
        for (const Object* p = o; p; p = p->parent())
            if (auto* g = p->get<CanvasGroup>(); g && !g->blocksRaycasts) groupBlocks = false;
        if (!groupBlocks) continue;
        const auto* button = o->get<Button>();
        const auto* image = o->get<Image>();
        if ((button && button->enabled) || (image && image->enabled && image->raycastTarget))
            top = o;
    }
    // The press goes to the button the target belongs to (a label or icon is part of its
    // button); any other target, such as a dimmer drawn above, takes the press itself.
    for (const Object* o = top; o; o = o->parent())
        if (auto* button = o->get<Button>(); button && button->enabled)
            return pressable(*button) ? button : nullptr;
    return nullptr;
}

void Scene::runPresses() {
    if (pointer_.down) {
        pressedOnDown_ = hitTest(pointer_.position);
        pressedOnDownId_ = pressedOnDown_ ? pressedOnDown_->object().id() : -1;
    }
    if (pointer_.up) {
        Button* released = hitTest(pointer_.position);
        if (released && released == pressedOnDown_ && alive(pressedOnDownId_))
            presses_.emplace_back(released);
        pressedOnDown_ = nullptr;
    }
    std::vector<Ref<Button>> batch;
    batch.swap(presses_);
    for (auto& ref : batch)
        if (Button* b = ref.get(); b && pressable(*b)) b->onClick().invoke();
}

void Scene::runUpdates(bool late) {
    for (Object* o : objects()) {
        if (!alive(o->id()) || !o->activeInHierarchy()) continue;
        // Components added during the walk are updated from the next frame on.
        const std::size_t count = o->components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = o->components_[i].get();
            if (!c->enabled || !o->activeInHierarchy()) continue;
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
    time_.deltaTime = deltaTime * time_.timeScale;
    time_.time += static_cast<double>(time_.deltaTime);
    ++time_.frame;
    mainThread_.drain();
    runPresses();
    runUpdates(false);
    runRoutines();
    runUpdates(true);
    destroyNow();
    pointer_.down = false;
    pointer_.up = false;
}

} // namespace engine
