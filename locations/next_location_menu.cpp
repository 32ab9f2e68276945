/*
 * Shows or hides the panel and posts the confirm as one entity carrying both ready tags; world
 * must be set before LoadNext or Close.
 */
#include "locations/next_location_menu.hpp"

#include "core/components/locations.hpp"

namespace game {

void NextLocationMenu::Show(bool isShow) {
    object().child(0).setActive(isShow);
}

void NextLocationMenu::LoadNext() {
    const ecs::Entity e = world->newEntity();
    world->add<core::ReadyLocationTag>(e);
    world->add<core::ReadyTag>(e);
}

void NextLocationMenu::Close() {
    for (ecs::Entity e : world->each<ecs::Inc<core::NextLocationMenuTag>>())
        world->delEntity(e);
    Show(false);
}

} // namespace game
