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
#include <array>
#include <bit>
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

// Which component types an entity carries, one bit per type id, read a word at a time.
class ComponentMask {
public:
    static constexpr std::size_t kWords = kMaxComponentTypes / 64;

    bool test(std::size_t id) const { return ((words_[id >> 6] >> (id & 63)) & 1u) != 0; }
    void set(std::size_t id) { words_[id >> 6] |= bit(id); }
    // Clears a type and tells whether none is left. The changed word is tested as computed:
    // a wide read of a word just written would wait for the store.
    bool resetLeavesNone(std::size_t id) {
        const std::size_t at = id >> 6;
        const std::uint64_t changed = words_[at] & ~bit(id);
        words_[at] = changed;
        if (changed != 0) return false;
        for (std::size_t i = 0; i < kWords; ++i)
            if (i != at && words_[i] != 0) return false;
        return true;
    }
    int count() const {
        int n = 0;
        for (std::uint64_t w : words_)
            n += std::popcount(w);
        return n;
    }
    // Every type of `all` is here and none of `none`.
    bool matches(const ComponentMask& all, const ComponentMask& none) const {
        std::uint64_t wrong = 0;
        for (std::size_t i = 0; i < kWords; ++i)
            wrong |= (all.words_[i] & ~words_[i]) | (none.words_[i] & words_[i]);
        return wrong == 0;
    }
    std::uint64_t word(std::size_t i) const { return words_[i]; }

private:
    static std::uint64_t bit(std::size_t id) { return std::uint64_t{1} << (id & 63); }
    std::uint64_t words_[kWords] = {};
};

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

// An empty type's records carry nothing: its pool keeps no records and no index, the entity's
// mask alone tells whether it has one.
template <class T>
inline constexpr bool kIsTag = (std::is_empty_v<T> &&
                                std::is_trivially_default_constructible_v<T> &&
                                std::is_trivially_destructible_v<T>);

// Records per block as a power of two: as many as fit in 8 KiB, at least one.
constexpr std::size_t blockShift(std::size_t recordBytes) {
    std::size_t shift = 0;
    while ((std::size_t{2} << shift) * recordBytes <= 8192)
        ++shift;
    return shift;
}

// A pool's records in fixed-size blocks: growth adds a block and never moves a record, blocks
// stay allocated for reuse when the pool shrinks, and indexing is a shift and a mask.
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
    T& operator[](std::size_t i) { return blocks_[i >> kShift][i & (kBlock - 1)]; }
    const T& operator[](std::size_t i) const { return blocks_[i >> kShift][i & (kBlock - 1)]; }

    // Value-initialised, as a new record must be.
    T& emplace_back() {
        if (size_ == blocks_.size() * kBlock)
            blocks_.push_back(std::allocator<T>().allocate(kBlock));
        T* slot = &(*this)[size_];
        ::new (static_cast<void*>(slot)) T();
        ++size_;
        return *slot;
    }
    void pop_back() {
        --size_;
        std::destroy_at(&(*this)[size_]);
    }

private:
    static constexpr std::size_t kShift = blockShift(sizeof(T));
    static constexpr std::size_t kBlock = std::size_t{1} << kShift;

    std::vector<T*> blocks_;
    std::size_t size_ = 0;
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
    friend class World;
    PoolBase(World& world, int typeId) : world_(&world), typeId_(typeId) {}
    // Removes the entity's record only; the world tells the filters (deleting an entity).
    virtual void dropRecord(Entity e) = 0;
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
        if constexpr (kTag)
            return data_.value;
        else
            return data_.dense[index(e)];
    }
    const T& get(Entity e) const {
        assert(has(e) && "ecs: reading a component the entity does not carry");
        if constexpr (kTag)
            return data_.value;
        else
            return data_.dense[index(e)];
    }
    bool has(Entity e) const override;
    void del(Entity e) override;
    std::size_t size() const override;

private:
    static constexpr bool kTag = detail::kIsTag<T>;
    // Records and their owners, for types that carry data.
    struct Records {
        std::vector<int> sparse;      // entity -> index in dense, -1 when absent
        detail::StableStore<T> dense; // growth never moves existing records
        std::vector<Entity> owners;
    };
    // A tag: how many carry it, and the one value that stands for all.
    struct Tags {
        std::size_t count = 0;
        T value{};
    };

    std::size_t index(Entity e) const {
        return static_cast<std::size_t>(data_.sparse[static_cast<std::size_t>(e)]);
    }
    void dropRecord(Entity e) override;

    std::conditional_t<kTag, Tags, Records> data_;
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
        return alive(e) ? masks_[static_cast<std::size_t>(e)].count() : 0;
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

    bool carries(Entity e, int typeId) const {
        return e >= 0 && static_cast<std::size_t>(e) < masks_.size() &&
               masks_[static_cast<std::size_t>(e)].test(static_cast<std::size_t>(typeId));
    }
    void componentAdded(Entity e, int typeId);
    void componentRemoved(Entity e, int typeId);
    void iterationBegan() { ++lockedFilters_; }
    void iterationEnded() {
        if (--lockedFilters_ == 0 && !releasedWhileLocked_.empty()) reuseReleased();
    }
    void reuseReleased();
    void releaseId(Entity e);
    template <class T> [[gnu::noinline]] Pool<T>& makePool(std::size_t id);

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

    std::vector<std::unique_ptr<PoolBase>> ownedPools_;
    std::array<PoolBase*, kMaxComponentTypes> pools_{}; // by component type id
    std::vector<ComponentMask> masks_;
    std::vector<std::uint8_t> alive_; // bytes, not bits: read and written on every change
    std::vector<Entity> freeIds_;
    std::vector<Entity> releasedWhileLocked_;
    std::size_t liveCount_ = 0;
    int lockedFilters_ = 0;

    std::vector<std::unique_ptr<Filter>> filters_;
    std::unordered_map<std::string, Filter*> filtersByDefinition_;
    std::vector<Filter*> filtersBySignature_;
    // Filters that mention a type, by type id: every change of a component reads its list.
    std::array<std::vector<Filter*>, kMaxComponentTypes> filtersByType_;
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
    if (PoolBase* p = pools_[id]) [[likely]]
        return static_cast<Pool<T>&>(*p);
    return makePool<T>(id);
}

template <class T> Pool<T>& World::makePool(std::size_t id) {
    auto made = std::make_unique<Pool<T>>(*this, static_cast<int>(id));
    Pool<T>& p = *made;
    pools_[id] = &p;
    ownedPools_.push_back(std::move(made));
    return p;
}

template <class T> bool Pool<T>::has(Entity e) const {
    if constexpr (kTag)
        return world_->carries(e, typeId_);
    else
        return e >= 0 && static_cast<std::size_t>(e) < data_.sparse.size() &&
               data_.sparse[static_cast<std::size_t>(e)] >= 0;
}

template <class T> std::size_t Pool<T>::size() const {
    if constexpr (kTag)
        return data_.count;
    else
        return data_.dense.size();
}

template <class T> T& Pool<T>::add(Entity e) {
    assert(world_->alive(e) && "ecs: adding a component to a dead entity");
    assert(!has(e) && "ecs: adding a component the entity already carries");
    if constexpr (kTag) {
        ++data_.count;
        world_->componentAdded(e, typeId_);
        return data_.value;
    } else {
        const auto ue = static_cast<std::size_t>(e);
        if (ue >= data_.sparse.size()) data_.sparse.resize(ue + 1, -1);
        data_.sparse[ue] = static_cast<int>(data_.dense.size());
        T& added = data_.dense.emplace_back();
        data_.owners.push_back(e);
        world_->componentAdded(e, typeId_);
        return added;
    }
}

template <class T> void Pool<T>::dropRecord(Entity e) {
    if constexpr (kTag) {
        --data_.count;
    } else {
        auto& [sparse, dense, owners] = data_;
        const auto ue = static_cast<std::size_t>(e);
        const auto index = static_cast<std::size_t>(sparse[ue]);
        const std::size_t last = dense.size() - 1;
        if (index != last) {
            dense[index] = std::move(dense[last]);
            owners[index] = owners[last];
            sparse[static_cast<std::size_t>(owners[index])] = static_cast<int>(index);
        }
        dense.pop_back();
        owners.pop_back();
        sparse[ue] = -1;
    }
}

template <class T> void Pool<T>::del(Entity e) {
    if (!has(e)) return;
    dropRecord(e);
    world_->componentRemoved(e, typeId_);
}

// Inline, since every add and delete of a component runs through them.

inline void Filter::lock() {
    if (lockCount_++ == 0) world_->iterationBegan();
}

inline void Filter::unlock() {
    assert(lockCount_ > 0);
    if (--lockCount_ > 0) return;
    if (!pending_.empty()) applyPending();
    world_->iterationEnded();
}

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

// A released entity's mask is empty, so it matches no filter: every filter includes a type.
inline void Filter::refresh(Entity e, const ComponentMask& mask) {
    if (lockCount_ > 0) {
        pending_.push_back(e);
        return;
    }
    if (matches(mask))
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

inline void World::componentAdded(Entity e, int typeId) {
    ComponentMask& mask = masks_[static_cast<std::size_t>(e)];
    mask.set(static_cast<std::size_t>(typeId));
    for (Filter* f : filtersByType_[static_cast<std::size_t>(typeId)])
        f->refresh(e, mask);
}

inline void World::componentRemoved(Entity e, int typeId) {
    ComponentMask& mask = masks_[static_cast<std::size_t>(e)];
    if (mask.resetLeavesNone(static_cast<std::size_t>(typeId))) releaseId(e);
    for (Filter* f : filtersByType_[static_cast<std::size_t>(typeId)])
        f->refresh(e, mask);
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
