#include "platform/ecs.hpp"

#include <atomic>
#include <bit>

namespace ecs {

namespace detail {
int nextComponentTypeId() {
    static std::atomic<int> next{0};
    return next++;
}
int nextFilterSignatureId() {
    static std::atomic<int> next{0};
    return next++;
}
} // namespace detail

// ---- Filter ----

Filter::Filter(World& world, std::vector<int> include, std::vector<int> exclude)
    : world_(&world), include_(std::move(include)), exclude_(std::move(exclude)) {
    for (int id : include_)
        includeMask_.set(static_cast<std::size_t>(id));
    for (int id : exclude_)
        excludeMask_.set(static_cast<std::size_t>(id));
}

void Filter::lock() {
    if (lockCount_++ == 0) world_->onIterationLocked();
}

void Filter::unlock() {
    assert(lockCount_ > 0);
    if (--lockCount_ > 0) return;
    // Apply what changed during the iteration against the entities' state now. Nothing here
    // adds to the list, and clearing it keeps its room for the next iteration.
    for (Entity e : pending_) {
        if (world_->alive(e) && matches(world_->masks_[static_cast<std::size_t>(e)]))
            insert(e);
        else
            erase(e);
    }
    pending_.clear();
    world_->onIterationUnlocked();
}

// ---- World ----

World::~World() {
    // Pools go before filters; nothing iterates any more.
    pools_.clear();
}

void World::delEntity(Entity e) {
    if (!alive(e)) return;
    const ComponentMask mask = masks_[static_cast<std::size_t>(e)];
    if (mask.none()) {
        releaseId(e);
        return;
    }
    // Deleting the last component releases the entity. Only the types it carries are visited,
    // a word of the mask at a time.
    constexpr std::size_t kWordBits = 64;
    const ComponentMask lowWord{~0ull};
    for (std::size_t base = 0; base < pools_.size(); base += kWordBits) {
        for (std::uint64_t word = ((mask >> base) & lowWord).to_ullong(); word != 0;
             word &= word - 1) {
            const auto id = base + static_cast<std::size_t>(std::countr_zero(word));
            if (id < pools_.size() && pools_[id]) pools_[id]->del(e);
        }
    }
}

void World::onIterationUnlocked() {
    --lockedFilters_;
    if (lockedFilters_ == 0 && !releasedWhileLocked_.empty()) {
        freeIds_.insert(freeIds_.end(), releasedWhileLocked_.begin(), releasedWhileLocked_.end());
        releasedWhileLocked_.clear();
    }
}

Filter& World::filter(std::vector<int> include, std::vector<int> exclude) {
    // Membership is refreshed only when a listed type changes: an empty include would go stale.
    assert(!include.empty() && "ecs: a filter needs at least one included type");
    for (auto* list : {&include, &exclude}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    std::string key;
    for (int id : include)
        key += std::to_string(id) + ',';
    key += '|';
    for (int id : exclude)
        key += std::to_string(id) + ',';
    if (auto it = filtersByDefinition_.find(key); it != filtersByDefinition_.end())
        return *it->second;

    auto owned = std::make_unique<Filter>(*this, include, exclude);
    Filter& f = *owned;
    filters_.push_back(std::move(owned));
    filtersByDefinition_.emplace(std::move(key), &f);
    for (const auto& list : {include, exclude})
        for (int id : list) {
            const auto ut = static_cast<std::size_t>(id);
            if (ut >= filtersByType_.size()) filtersByType_.resize(ut + 1);
            filtersByType_[ut].push_back(&f);
        }
    for (std::size_t e = 0; e < alive_.size(); ++e)
        if (alive_[e] && f.matches(masks_[e])) f.insert(static_cast<Entity>(e));
    return f;
}

// ---- Systems ----

Systems::~Systems() {
    if (!destroyed_) destroy();
}

Systems& Systems::add(std::unique_ptr<ISystem> system) {
    if (auto* runner = dynamic_cast<IRunSystem*>(system.get())) runners_.push_back(runner);
    systems_.push_back(std::move(system));
    return *this;
}

void Systems::init() {
    for (auto& s : systems_)
        if (auto* initer = dynamic_cast<IInitSystem*>(s.get())) initer->init(*this);
}

void Systems::run() {
    for (IRunSystem* r : runners_)
        r->run(*this);
}

void Systems::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    for (auto& s : systems_)
        if (auto* d = dynamic_cast<IDestroySystem*>(s.get())) d->destroy(*this);
    runners_.clear();
    systems_.clear();
}

} // namespace ecs
