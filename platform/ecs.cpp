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

void Filter::applyPending() {
    // What changed during the iteration, against the entities' state now. When much changed
    // (requests deleted as they are handled), one pass keeps the members that still match, in
    // their order; else each changed entity is moved in or out. Nothing here adds to the list,
    // and clearing it keeps its room for the next iteration.
    const auto stillMatches = [this](Entity e) {
        return world_->alive(e) && matches(world_->masks_[static_cast<std::size_t>(e)]);
    };
    if (pending_.size() * 2 >= entities_.size()) {
        std::size_t kept = 0;
        for (const Entity e : entities_) {
            if (stillMatches(e)) {
                index_[static_cast<std::size_t>(e)] = static_cast<int>(kept);
                entities_[kept++] = e;
            } else {
                index_[static_cast<std::size_t>(e)] = -1;
            }
        }
        entities_.resize(kept);
        for (const Entity e : pending_)
            if (!contains(e) && stillMatches(e)) insert(e);
    } else {
        for (const Entity e : pending_) {
            if (stillMatches(e))
                insert(e);
            else
                erase(e);
        }
    }
    pending_.clear();
}

// ---- World ----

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
