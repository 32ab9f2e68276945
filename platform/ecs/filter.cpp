#include "platform/ecs/filter.hpp"

#include "platform/ecs/world.hpp"

namespace ecs {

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

} // namespace ecs
