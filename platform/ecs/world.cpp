#include "platform/ecs/world.hpp"

#include <algorithm>

namespace ecs {

World::~World() {
    // Pools go before filters; nothing iterates any more.
    ownedPools_.clear();
}

void World::delEntity(Entity e) {
    if (!alive(e)) return;
    // The entity goes with its mask emptied at once, so every filter that mentions one of its
    // types lets it go; only the types it carries are visited, a word of the mask at a time.
    ComponentMask& mask = masks_[static_cast<std::size_t>(e)];
    const ComponentMask carried = mask;
    mask = ComponentMask{};
    releaseId(e);
    for (std::size_t w = 0; w < ComponentMask::kWords; ++w) {
        for (std::uint64_t bits = carried.word(w); bits != 0; bits &= bits - 1) {
            const std::size_t id = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            pools_[id]->dropRecord(e);
            for (Filter* f : filtersByType_[id])
                f->refresh(e, mask);
        }
    }
}

void World::reuseReleased() {
    freeIds_.insert(freeIds_.end(), releasedWhileLocked_.begin(), releasedWhileLocked_.end());
    releasedWhileLocked_.clear();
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
            assert(static_cast<std::size_t>(id) < kMaxComponentTypes && "ecs: no such type");
            filtersByType_[static_cast<std::size_t>(id)].push_back(&f);
        }
    for (std::size_t e = 0; e < alive_.size(); ++e)
        if (alive_[e] && f.matches(masks_[e])) f.insert(static_cast<Entity>(e));
    return f;
}

} // namespace ecs
