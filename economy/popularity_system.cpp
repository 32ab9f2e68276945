/*
 * Handles popularity requests one by one: each is removed, added to the progress, saved and then
 * written to the labels of the play views.
 */
#include "economy/popularity_system.hpp"

#include "core/bounded.hpp"
#include "core/components/economy.hpp"
#include "core/components/songs.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"

namespace game {

void PopularitySystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    core::Services& services = *systems.shared<core::GameData>().services;
    for (ecs::Entity e : world.each<ecs::Inc<core::UpdatePopData>>()) {
        const float points = world.get<core::UpdatePopData>(e).points;
        // The points are copied out first, because the component is gone after this; removing it
        // makes a request count once.
        world.del<core::UpdatePopData>(e);
        // Three points below the cap, a request for 5 adds only 3.
        services.progress.popularity =
            std::min(services.progress.popularity + points, core::kMostPopularity);
        services.saves.SavePoints();
        services.saves.CommitStep();
        for (ecs::Entity view : world.each<ecs::Inc<core::PlayViewData>>())
            world.get<core::PlayViewData>(view).popularity->text =
                services.numberFormat.ConvertThousand(services.progress.popularity);
    }
}

} // namespace game
