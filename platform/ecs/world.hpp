/*
 * Ties entities, pools and filters together through one mask per entity. A component added or
 * deleted through its pool changes the record, then the mask, then the filters that list its type,
 * so a filter tests a mask that is up to date. Filters under iteration queue the entity instead,
 * and the world counts locked filters to hold freed ids back until that count is zero. Pools and
 * filters are created on first use and point back to the world, so it can be neither copied nor
 * moved.
 */
#pragma once
// The world: entities, their pools and the filters over them.

#include "platform/ecs/component_mask.hpp"
#include "platform/ecs/filter.hpp"
#include "platform/ecs/pool.hpp"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ecs {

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
        // Iteration cannot be copied; returned as a prvalue it is built directly in the caller, so
        // its lock is taken and released once.
        return Filter::Iteration(filter<I, E>());
    }

private:
    template <class T> friend class Pool;
    friend class Filter;

    bool carries(Entity e, int typeId) const {
        // Needs no test of alive_: a released id has an empty mask and reads as carrying nothing.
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
    // Counts filters, not loops: two nested iterations of one filter add 1, since only its
    // outermost lock and unlock report here.
    int lockedFilters_ = 0;

    std::vector<std::unique_ptr<Filter>> filters_;
    std::unordered_map<std::string, Filter*> filtersByDefinition_;
    std::vector<Filter*> filtersBySignature_;
    // Filters that mention a type, by type id: every change of a component reads its list.
    std::array<std::vector<Filter*>, kMaxComponentTypes> filtersByType_;
};

// ---- template and inline definitions ----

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
        // With an empty pool, entity 5 makes six slots of -1; slot 5 then takes the dense size
        // before the append, here 0.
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
        // The last record fills the gap so that dense stays contiguous. With owners 4, 7, 9,
        // dropping 4 moves the record of 9 to index 0, sets sparse[9] to 0 and leaves owners 9, 7.
        // A record that is already last is not moved onto itself.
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
    // Settled before iterationEnded, which may put held-back ids up for reuse.
    if (!pending_.empty()) applyPending();
    world_->iterationEnded();
}

inline void Filter::insert(Entity e) {
    const auto ue = static_cast<std::size_t>(e);
    if (ue >= index_.size()) index_.resize(ue + 1, -1);
    // An entity that left and rejoined during an iteration is still listed, and can stand in
    // pending_ twice; it must not be added again.
    if (index_[ue] >= 0) return;
    index_[ue] = static_cast<int>(entities_.size());
    entities_.push_back(e);
}

inline void Filter::erase(Entity e) {
    // Reached for entities that never matched, and again when delEntity refreshes one filter for
    // several of its types.
    if (!contains(e)) return;
    const auto ue = static_cast<std::size_t>(e);
    const auto at = static_cast<std::size_t>(index_[ue]);
    const Entity moved = entities_.back();
    entities_[at] = moved;
    index_[static_cast<std::size_t>(moved)] = static_cast<int>(at);
    entities_.pop_back();
    // Must come last: when e is itself the final member, moved equals e and the index write before
    // this has just stored its old position again.
    index_[ue] = -1;
}

// A released entity's mask is empty, so it matches no filter: every filter includes a type.
inline void Filter::refresh(Entity e, const ComponentMask& mask) {
    // Only the id is queued, not the mask: applyPending reads the state at the end, so a component
    // added and deleted within the loop cancels out.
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
        // The id freed latest comes back first, so an id kept after deletion can name a different
        // entity.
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
    // Filters that do not list this type cannot change their verdict and are skipped; the mask is
    // set first because refresh tests it.
    for (Filter* f : filtersByType_[static_cast<std::size_t>(typeId)])
        f->refresh(e, mask);
}

inline void World::componentRemoved(Entity e, int typeId) {
    ComponentMask& mask = masks_[static_cast<std::size_t>(e)];
    // Losing the last type ends the entity. A one-type mask matches only filters that include that
    // type, so the list below covers those it has to leave.
    if (mask.resetLeavesNone(static_cast<std::size_t>(typeId))) releaseId(e);
    for (Filter* f : filtersByType_[static_cast<std::size_t>(typeId)])
        f->refresh(e, mask);
}

template <class I, class E> Filter& World::filter() {
    const auto sig = static_cast<std::size_t>(signatureId<I, E>());
    if (sig < filtersBySignature_.size() && filtersBySignature_[sig])
        return *filtersBySignature_[sig];
    // Inc<A, B> and Inc<B, A> have different signature numbers but reach the same filter here,
    // since the ids are sorted before the lookup.
    Filter& f = filter(ids(I{}), ids(E{}));
    // Signature numbers are shared by all worlds, so gaps occur: a first filter with number 5
    // makes six slots, and the null ones take the full lookup when asked for.
    if (sig >= filtersBySignature_.size()) filtersBySignature_.resize(sig + 1, nullptr);
    filtersBySignature_[sig] = &f;
    return f;
}

} // namespace ecs
