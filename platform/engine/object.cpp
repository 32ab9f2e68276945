/*
 * Keeps an object's place in the tree, its active state and its canvas geometry, and tells the
 * scene when its cached walk order or activity checks may be stale. An object is active only while
 * it and all its ancestors are switched on. A switch or a move therefore reads the old state,
 * makes the change, notifies the scene and only then runs the enable or disable callbacks down the
 * subtree. World values are worked out from the parent chain on each call.
 */
#include "platform/engine/object.hpp"

#include "platform/engine/scene.hpp"

#include <algorithm>

namespace engine {

Scene& Component::scene() const {
    return object_->scene();
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// Compares with the state from before the change: switching on a child of an inactive parent
// leaves it inactive, so no callback runs.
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
    // A child that a callback moved away was told by its own setParent; one that is switched off
    // stays inactive whatever its ancestors do.
    for (Object* child : children)
        if (child->parent_ == this && child->activeSelf_) child->propagateActive(wasActive);
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    scene_->activityChanged(*this);
    propagateActive(was);
}

void Object::setParent(Object* parent) {
    if (parent == parent_) return;
    const bool was = activeInHierarchy();
    // Must run while parent_ still names the old parent, whose child list it edits. The new parent
    // must not be this object or lie beneath it, since walks up the tree end only at a null
    // parent.
    scene_->detachFromParent(*this);
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else
        scene_->roots_.push_back(this);
    scene_->ancestryChanged();
    propagateActive(was);
}

int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Object::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    // Keeping its place is no change of the tree (overlays ask for the last place every frame).
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (list[static_cast<std::size_t>(index)] == this) return;
    // The index counts places after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    std::erase(list, this);
    list.insert(list.begin() + index, this);
    scene_->orderChanged();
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

// With the parent at x 100 and scale 2, a local x of 10 gives 120. Rotation takes no part.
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
    // An axis the parent scales to zero cannot be inverted, so its local value becomes 0.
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

void Object::attach(std::unique_ptr<Component> c, std::uint8_t hooks) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // A null kept from an earlier lookup would otherwise hide the new component.
    lookups_.clear();
    hooks_.push_back(hooks);
    if (hooks != 0) scene_->hooksAdded(*this);
    if (dynamic_cast<Button*>(&ref) || dynamic_cast<Image*>(&ref)) pressTarget_ = true;
    if (auto* source = dynamic_cast<AudioSource*>(&ref)) scene_->audioSourceAdded(*source);
    if (auto* listener = dynamic_cast<AudioListener*>(&ref)) scene_->audioListenerAdded(*listener);
    if (activeInHierarchy()) ref.onEnable();
}

} // namespace engine
