/*
 * Calls systems in the order they were added, handing each the group, through which it reaches a
 * world and an untyped object that the group does not own. A system takes part in init, run or
 * destroy by deriving from the matching interface, or from several.
 */
#pragma once
// System groups: ordered systems over one world with one shared object.

#include "platform/ecs/world.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace ecs {

class Systems;

class ISystem {
public:
    virtual ~ISystem() = default;
};
// Virtual inheritance leaves a single ISystem base in a class with several roles, so it converts
// to ISystem without ambiguity.
class IInitSystem : public virtual ISystem {
public:
    virtual void init(Systems& systems) = 0;
};
class IRunSystem : public virtual ISystem {
public:
    virtual void run(Systems& systems) = 0;
};
class IDestroySystem : public virtual ISystem {
public:
    virtual void destroy(Systems& systems) = 0;
};

// An ordered group of systems over one world with one shared object.
class Systems {
public:
    Systems(World& world, void* shared) : world_(&world), shared_(shared) {}
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;
    ~Systems();

    template <class S, class... Args> S& add(Args&&... args) {
        auto owned = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *owned;
        add(std::move(owned));
        return ref;
    }
    Systems& add(std::unique_ptr<ISystem> system);

    void init();
    void run();
    void destroy();

    World& world() const { return *world_; }
    // Unchecked cast: T must be the type whose pointer the constructor received.
    template <class T> T& shared() const { return *static_cast<T*>(shared_); }
    const std::vector<std::unique_ptr<ISystem>>& all() const { return systems_; }
    bool destroyed() const { return destroyed_; }

private:
    World* world_;
    void* shared_;
    std::vector<std::unique_ptr<ISystem>> systems_;
    // Borrowed from systems_, so both are cleared together.
    std::vector<IRunSystem*> runners_;
    bool destroyed_ = false;
};

} // namespace ecs
