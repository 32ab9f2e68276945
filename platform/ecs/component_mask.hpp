#pragma once
// Entities, the small number of each component type, and the mask of the types an entity
// carries.

#include <bit>
#include <cstddef>
#include <cstdint>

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

namespace detail {
int nextComponentTypeId();
int nextFilterSignatureId();
} // namespace detail

// Stable small number per component type, shared by all worlds (a type registry, not state).
template <class T> int componentTypeId() {
    static const int id = detail::nextComponentTypeId();
    return id;
}

} // namespace ecs
