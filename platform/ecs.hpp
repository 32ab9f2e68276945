#pragma once
// The game's entity-component-system: integer entities, one sparse-set pool per component
// type, filters cached by definition, and system groups sharing one context object.
//
// Contract the game relies on:
// - deleting an entity's last component deletes the entity;
// - while a filter is iterated, changes of its membership are deferred until the outermost
//   iteration of that filter ends, so an iteration visits exactly the members it began with;
// - adding a present component or reading an absent one is a programming error (asserts).

#include <algorithm>
#include <bitset>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ecs {

using Entity = int;
inline constexpr Entity kNoEntity = -1;
inline constexpr std::size_t kMaxComponentTypes = 256;
using ComponentMask = std::bitset<kMaxComponentTypes>;

class World;

namespace detail {
int nextComponentTypeId();
int nextFilterSignatureId();
} // namespace detail

// Stable small number per component type, shared by all worlds (a type registry, not state).
template <class T> int componentTypeId() {
    static const int id = detail::nextComponentTypeId();
    return id;
}

namespace detail {

// Records per block as a power of two: as many as fit in 8 KiB, at least one.
constexpr std::size_t blockShift(std::size_t recordBytes) {
    std::size_t shift = 0;
    while ((std::size_t{2} << shift) * recordBytes <= 8192)
        ++shift;
    return shift;
}

// A pool's records in fixed-size blocks: growth adds a block and never moves a record, blocks
// stay allocated for reuse when the pool shrinks, and indexing is a shift and a mask. Records
// of an empty type carry nothing, so one instance stands for all of them.
template <class T> class StableStore {
public:
    StableStore() = default;
    StableStore(const StableStore&) = delete;
    StableStore& operator=(const StableStore&) = delete;
    ~StableStore() {
        while (size_ > 0)
            pop_back();
        for (T* block : blocks_)
            std::allocator<T>().deallocate(block, kBlock);
    }

    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return at(i); }
    const T& operator[](std::size_t i) const { return at(i); }

    // Value-initialised, as a new record must be.
    T& emplace_back() {
        if constexpr (kEmpty) {
            ++size_;
            return empty_;
        } else {
            if (size_ == blocks_.size() * kBlock)
                blocks_.push_back(std::allocator<T>().allocate(kBlock));
            T* slot = &at(size_);
            ::new (static_cast<void*>(slot)) T();
            ++size_;
            return *slot;
        }
    }
    void pop_back() {
        --size_;
        if constexpr (!kEmpty) std::destroy_at(&at(size_));
    }

private:
    static constexpr bool kEmpty = std::is_empty_v<T> &&
                                   std::is_trivially_default_constructible_v<T> &&
                                   std::is_trivially_destructible_v<T>;
    static constexpr std::size_t kShift = blockShift(sizeof(T));
    static constexpr std::size_t kBlock = std::size_t{1} << kShift;

    T& at(std::size_t i) const {
        if constexpr (kEmpty)
            return empty_;
        else
            return blocks_[i >> kShift][i & (kBlock - 1)];
    }

    struct None {};
    std::vector<T*> blocks_;
    std::size_t size_ = 0;
    [[no_unique_address]] mutable std::conditional_t<kEmpty, T, None> empty_{};
};

} // namespace detail

class PoolBase {
public:
    virtual ~PoolBase() = default;
    virtual bool has(Entity e) const = 0;
    virtual void del(Entity e) = 0;
    virtual std::size_t size() const = 0;
    int typeId() const { return typeId_; }

protected:
    PoolBase(World& world, int typeId) : world_(&world), typeId_(typeId) {}
    World* world_;
    int typeId_;
};

template <class T> class Pool final : public PoolBase {
public:
    Pool(World& world, int typeId) : PoolBase(world, typeId) {}

    // Returns a value-initialised record that the caller fills at once. References stay valid
    // until this record (or another of this pool) is deleted.
    T& add(Entity e);
    T& get(Entity e) {
        assert(has(e) && "ecs: reading a component the entity does not carry");
        return dense_[static_cast<std::size_t>(sparse_[static_cast<std::size_t>(e)])];
    }
    const T& get(Entity e) const {
        assert(has(e) && "ecs: reading a component the entity does not carry");
        return dense_[static_cast<std::size_t>(sparse_[static_cast<std::size_t>(e)])];
    }
    bool has(Entity e) const override {
        return e >= 0 && static_cast<std::size_t>(e) < sparse_.size() &&
               sparse_[static_cast<std::size_t>(e)] >= 0;
    }
    void del(Entity e) override;
    std::size_t size() const override { return dense_.size(); }

private:
    std::vector<int> sparse_;      // entity -> index in dense_, -1 when absent
    detail::StableStore<T> dense_; // growth never moves existing records
    std::vector<Entity> owners_;
};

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
        return (mask & includeMask_) == includeMask_ && (mask & excludeMask_).none();
    }
    bool locked() const { return lockCount_ > 0; }

private:
    friend class World;
    friend class Iteration;
    void lock();
    void unlock();
    // Re-evaluates one entity's membership now, or after the outermost iteration.
    void refresh(Entity e, const ComponentMask& mask, bool alive);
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
// an earlier step deleted: test `has` when a step can delete other members.
class Filter::Iteration {
public:
    explicit Iteration(Filter& f) : filter_(&f), end_(f.entities_.size()) { filter_->lock(); }
    Iteration(const Iteration&) = delete;
    Iteration& operator=(const Iteration&) = delete;
    ~Iteration() { filter_->unlock(); }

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

class World {
public:
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Entity newEntity();
    // Deletes the entity with all its components; nothing happens for a dead entity.
    void delEntity(Entity e);
    bool alive(Entity e) const {
        return e >= 0 && static_cast<std::size_t>(e) < alive_.size() &&
               alive_[static_cast<std::size_t>(e)];
    }
    int componentCount(Entity e) const {
        return alive(e) ? static_cast<int>(masks_[e].count()) : 0;
    }
    std::size_t entityCount() const { return liveCount_; }

    template <class T> Pool<T>& pool();

    template <class T> T& add(Entity e) { return pool<T>().add(e); }
    template <class T> T& get(Entity e) { return pool<T>().get(e); }
    template <class T> bool has(Entity e) { return pool<T>().has(e); }
    template <class T> void del(Entity e) { pool<T>().del(e); }

    // The filter of a definition; the same definition always yields the same filter.
    template <class I, class E = Exc<>> Filter& filter();
    Filter& filter(std::vector<int> include, std::vector<int> exclude);

    // Shorthand for iterating a filter: `for (Entity e : world.each<Inc<A>, Exc<B>>())`.
    template <class I, class E = Exc<>> Filter::Iteration each() {
        return Filter::Iteration(filter<I, E>());
    }

private:
    template <class T> friend class Pool;
    friend class Filter;

    void onComponentChanged(Entity e, int typeId, bool added);
    void onIterationLocked() { ++lockedFilters_; }
    void onIterationUnlocked();
    void releaseId(Entity e);

    template <class... T> static std::vector<int> ids(Inc<T...>) {
        return {componentTypeId<T>()...};
    }
    template <class... T> static std::vector<int> ids(Exc<T...>) {
        return {componentTypeId<T>()...};
    }
    template <class I, class E> static int signatureId() {
        static const int id = detail::nextFilterSignatureId();
        return id;
    }

    std::vector<std::unique_ptr<PoolBase>> pools_; // by component type id
    std::vector<ComponentMask> masks_;
    std::vector<std::uint8_t> alive_; // bytes, not bits: read and written on every change
    std::vector<Entity> freeIds_;
    std::vector<Entity> releasedWhileLocked_;
    std::size_t liveCount_ = 0;
    int lockedFilters_ = 0;

    std::vector<std::unique_ptr<Filter>> filters_;
    std::unordered_map<std::string, Filter*> filtersByDefinition_;
    std::vector<Filter*> filtersBySignature_;
    std::vector<std::vector<Filter*>> filtersByType_; // filters that mention a type
};

// ---- system groups ----

class Systems;

class ISystem {
public:
    virtual ~ISystem() = default;
};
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
    template <class T> T& shared() const { return *static_cast<T*>(shared_); }
    const std::vector<std::unique_ptr<ISystem>>& all() const { return systems_; }
    bool destroyed() const { return destroyed_; }

private:
    World* world_;
    void* shared_;
    std::vector<std::unique_ptr<ISystem>> systems_;
    std::vector<IRunSystem*> runners_;
    bool destroyed_ = false;
};

// ---- template definitions ----

template <class T> Pool<T>& World::pool() {
    const auto id = static_cast<std::size_t>(componentTypeId<T>());
    assert(id < kMaxComponentTypes && "ecs: too many component types");
    if (id >= pools_.size()) pools_.resize(id + 1);
    if (!pools_[id]) pools_[id] = std::make_unique<Pool<T>>(*this, static_cast<int>(id));
    return static_cast<Pool<T>&>(*pools_[id]);
}

template <class T> T& Pool<T>::add(Entity e) {
    assert(world_->alive(e) && "ecs: adding a component to a dead entity");
    assert(!has(e) && "ecs: adding a component the entity already carries");
    const auto ue = static_cast<std::size_t>(e);
    if (ue >= sparse_.size()) sparse_.resize(ue + 1, -1);
    sparse_[ue] = static_cast<int>(dense_.size());
    T& record = dense_.emplace_back();
    owners_.push_back(e);
    world_->onComponentChanged(e, typeId_, true);
    return record;
}

template <class T> void Pool<T>::del(Entity e) {
    if (!has(e)) return;
    const auto ue = static_cast<std::size_t>(e);
    const auto index = static_cast<std::size_t>(sparse_[ue]);
    const std::size_t last = dense_.size() - 1;
    if (index != last) {
        dense_[index] = std::move(dense_[last]);
        owners_[index] = owners_[last];
        sparse_[static_cast<std::size_t>(owners_[index])] = static_cast<int>(index);
    }
    dense_.pop_back();
    owners_.pop_back();
    sparse_[ue] = -1;
    world_->onComponentChanged(e, typeId_, false);
}

// Inline, since every add and delete of a component runs through them.

inline void Filter::insert(Entity e) {
    const auto ue = static_cast<std::size_t>(e);
    if (ue >= index_.size()) index_.resize(ue + 1, -1);
    if (index_[ue] >= 0) return;
    index_[ue] = static_cast<int>(entities_.size());
    entities_.push_back(e);
}

inline void Filter::erase(Entity e) {
    if (!contains(e)) return;
    const auto ue = static_cast<std::size_t>(e);
    const auto at = static_cast<std::size_t>(index_[ue]);
    const Entity moved = entities_.back();
    entities_[at] = moved;
    index_[static_cast<std::size_t>(moved)] = static_cast<int>(at);
    entities_.pop_back();
    index_[ue] = -1;
}

inline void Filter::refresh(Entity e, const ComponentMask& mask, bool alive) {
    if (lockCount_ > 0) {
        pending_.push_back(e);
        return;
    }
    if (alive && matches(mask))
        insert(e);
    else
        erase(e);
}

inline Entity World::newEntity() {
    Entity e;
    if (!freeIds_.empty()) {
        e = freeIds_.back();
        freeIds_.pop_back();
    } else {
        e = static_cast<Entity>(alive_.size());
        alive_.push_back(0);
        masks_.emplace_back();
    }
    // A released id's mask is empty already: it was released when its last component went.
    alive_[static_cast<std::size_t>(e)] = 1;
    ++liveCount_;
    return e;
}

inline void World::releaseId(Entity e) {
    alive_[static_cast<std::size_t>(e)] = 0;
    --liveCount_;
    // An id freed during an iteration is not reused until every iteration has ended, so no
    // iteration can meet a new entity under an id it began with.
    if (lockedFilters_ > 0)
        releasedWhileLocked_.push_back(e);
    else
        freeIds_.push_back(e);
}

inline void World::onComponentChanged(Entity e, int typeId, bool added) {
    auto& mask = masks_[static_cast<std::size_t>(e)];
    mask.set(static_cast<std::size_t>(typeId), added);
    const bool nowEmpty = !added && mask.none();
    if (nowEmpty) releaseId(e);
    const auto ut = static_cast<std::size_t>(typeId);
    if (ut < filtersByType_.size())
        for (Filter* f : filtersByType_[ut])
            f->refresh(e, mask, !nowEmpty);
}

template <class I, class E> Filter& World::filter() {
    const auto sig = static_cast<std::size_t>(signatureId<I, E>());
    if (sig < filtersBySignature_.size() && filtersBySignature_[sig])
        return *filtersBySignature_[sig];
    Filter& f = filter(ids(I{}), ids(E{}));
    if (sig >= filtersBySignature_.size()) filtersBySignature_.resize(sig + 1, nullptr);
    filtersBySignature_[sig] = &f;
    return f;
}

} // namespace ecs
