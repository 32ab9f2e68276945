/*
 * Shows or hides the panel and posts the confirm as an entity; WorldTourSystem's init must have
 * set world before SetOut or Close.
 */
#include "locations/world_tour_menu.hpp"

#include "core/components/locations.hpp"

namespace game {

void WorldTourMenu::Show(bool isShow) {
    object().child(0).setActive(isShow);
}

void WorldTourMenu::SetOut() {
    world->add<core::WorldTourTag>(world->newEntity());
}

void WorldTourMenu::Close() {
    for (ecs::Entity e : world->each<ecs::Inc<core::WorldTourMenuTag>>())
        world->delEntity(e);
    Show(false);
}

} // namespace game
