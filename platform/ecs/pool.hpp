#pragma once
// One pool per component type: the records of the entities that carry it. The definitions
// of its templates follow World's in world.hpp, since they tell the world of every change.

#include "platform/ecs/component_mask.hpp"
#include "platform/ecs/stable_store.hpp"

#include <cassert>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace ecs {

class World;

namespace detail {

// An empty type's records carry nothing: its pool keeps no records and no index, the entity's
// mask alone tells whether it has one.
template <class T>
inline constexpr bool kIsTag = (std::is_empty_v<T> &&
                                std::is_trivially_default_constructible_v<T> &&
                                std::is_trivially_destructible_v<T>);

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

} // namespace ecs
