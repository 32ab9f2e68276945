#pragma once
// Filters: the entities that carry every included type and none of the excluded ones. The
// inline definitions follow World's in world.hpp.

#include "platform/ecs/component_mask.hpp"

#include <cstddef>
#include <vector>

namespace ecs {

class World;

// A set of entities that carry every included type and none of the excluded ones.
class Filter {
public:
    class Iteration;

    Filter(World& world, std::vector<int> include, std::vector<int> exclude);

    std::size_t count() const { return entities_.size(); }
    bool empty() const { return entities_.empty(); }
    bool contains(Entity e) const {
        return e >= 0 && static_cast<std::size_t>(e) < index_.size() &&
               index_[static_cast<std::size_t>(e)] >= 0;
    }
    const std::vector<int>& include() const { return include_; }
    const std::vector<int>& exclude() const { return exclude_; }
    bool matches(const ComponentMask& mask) const {
        return mask.matches(includeMask_, excludeMask_);
    }
    bool locked() const { return lockCount_ > 0; }

private:
    friend class World;
    friend class Iteration;
    void lock();
    void unlock();
    void applyPending();
    // Re-evaluates one entity's membership now, or after the outermost iteration.
    void refresh(Entity e, const ComponentMask& mask);
    void insert(Entity e);
    void erase(Entity e);

    World* world_;
    std::vector<int> include_, exclude_;
    ComponentMask includeMask_, excludeMask_;
    std::vector<Entity> entities_;
    std::vector<int> index_;
    int lockCount_ = 0;
    std::vector<Entity> pending_;
};

// Iterating a filter holds its lock for the lifetime of this object; a range-for keeps the
// temporary alive for the whole loop. It yields every id it began with, also of members that
// an earlier step deleted: test `has` when a step can delete other members. An empty filter
// runs no step, so it is not locked at all.
class Filter::Iteration {
public:
    explicit Iteration(Filter& f) : filter_(&f), end_(f.entities_.size()) {
        if (end_ > 0) filter_->lock();
    }
    Iteration(const Iteration&) = delete;
    Iteration& operator=(const Iteration&) = delete;
    ~Iteration() {
        if (end_ > 0) filter_->unlock();
    }

    const Entity* begin() const { return filter_->entities_.data(); }
    const Entity* end() const { return filter_->entities_.data() + end_; }
    std::size_t count() const { return end_; }
    Filter& filter() const { return *filter_; }

private:
    Filter* filter_;
    std::size_t end_;
};

template <class... T> struct Inc {};
template <class... T> struct Exc {};

} // namespace ecs
