#pragma once
// Scene objects: a named node with hierarchy, active state, transform and components.

#include "platform/engine/math.hpp"

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;
class Scene;
using ObjectId = int;

// Local placement relative to the parent. For UI objects `localPosition` is the centre of the
// rectangle relative to the parent's centre and `size` its extent in canvas pixels.
struct Transform {
    Vec3 localPosition;
    float localRotation = 0; // degrees, around the view axis
    Vec3 localScale{1, 1, 1};
    Vec2 size;
};

class Component {
public:
    virtual ~Component() = default;
    Object& object() const { return *object_; }
    Scene& scene() const;
    bool attached() const { return object_ != nullptr; }

    // Disabled components get no update; controls that are disabled are not drawn or hit.
    bool enabled = true;

    virtual void onEnable() {}
    virtual void onDisable() {}
    // Called once, before the first update after the object became active.
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}

private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    bool started_ = false;
};

namespace detail {

enum FrameHook : std::uint8_t { kStartHook = 1, kUpdateHook = 2, kLateHook = 4 };

template <class C>
concept InheritsStart = requires {
    requires std::is_same_v<decltype(&C::start), void (Component::*)()>;
};
template <class C>
concept InheritsUpdate = requires {
    requires std::is_same_v<decltype(&C::update), void (Component::*)()>;
};
template <class C>
concept InheritsLateUpdate = requires {
    requires std::is_same_v<decltype(&C::lateUpdate), void (Component::*)()>;
};

// The frame hooks a component type overrides, told at compile time, so that the frame's walk
// passes controls that have none without touching them. An override that cannot be seen from
// here (one that is not public) counts as one.
template <class C> constexpr std::uint8_t frameHooks() {
    return static_cast<std::uint8_t>((InheritsStart<C> ? 0 : kStartHook) |
                                     (InheritsUpdate<C> ? 0 : kUpdateHook) |
                                     (InheritsLateUpdate<C> ? 0 : kLateHook));
}

} // namespace detail

class Object {
public:
    Object(Scene& scene, ObjectId id, std::uint64_t serial, std::string name)
        : scene_(&scene), id_(id), serial_(serial), name_(std::move(name)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The object's place in the scene's table: a destroyed object's id goes to the next one
    // made. The serial number is never given twice: it tells this object from a later one.
    ObjectId id() const { return id_; }
    std::uint64_t serial() const { return serial_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return *scene_; }

    void setActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;

    Object* parent() const { return parent_; }
    // Keeps the local values, as moving a panel under another does.
    void setParent(Object* parent);
    void setSiblingIndex(int index);
    int siblingIndex() const;
    Object& child(int i) const {
        assert(i >= 0 && i < childCount() && "engine: child index out of range");
        return *children_[static_cast<std::size_t>(i)];
    }
    int childCount() const { return static_cast<int>(children_.size()); }
    const std::vector<Object*>& children() const { return children_; }
    // First descendant (depth first) with this name, or null.
    Object* find(const std::string& name) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    Vec3 worldScale() const;
    // The UI rectangle in canvas pixels, from the world position, size and scale.
    Rect worldRect() const;

    int layer = 0;

    template <class C, class... Args> C& add(Args&&... args) {
        auto owned = std::make_unique<C>(std::forward<Args>(args)...);
        C& ref = *owned;
        attach(std::move(owned), detail::frameHooks<C>());
        return ref;
    }
    // Each type's answer is looked up once and kept: the frame asks the same objects for
    // their buttons and images over and over, and a dynamic cast is dear. Components are only
    // ever added, and adding one forgets what was kept.
    template <class C> C* get() const {
        const std::type_info* type = &typeid(C);
        for (const Lookup& l : lookups_)
            if (l.type == type) return static_cast<C*>(l.found);
        C* found = nullptr;
        for (const auto& c : components_)
            if ((found = dynamic_cast<C*>(c.get()))) break;
        lookups_.push_back({type, found});
        return found;
    }
    template <class C> C* getInParents() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* found = o->get<C>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool markedForDestruction() const { return doomed_; }

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> c, std::uint8_t hooks);
    void propagateActive(bool wasActive);

    Scene* scene_;
    ObjectId id_;
    std::uint64_t serial_;
    std::string name_;
    bool activeSelf_ = true;
    bool doomed_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::uint8_t> hooks_; // frame hooks of each component, in the same order
    bool heard_ = false;              // it has an audio source or listener
    bool pressTarget_ = false;        // it has a button or an image: hit tests look at it
    struct Lookup {
        const std::type_info* type;
        void* found; // the component as the type asked for, or null
    };
    mutable std::vector<Lookup> lookups_;
};

} // namespace engine
