#pragma once
// Storage of a pool's records that never moves one.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace ecs {

namespace detail {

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

} // namespace ecs
