#include "rewards/show_banner_system.hpp"

#include "core/components/rewards.hpp"
#include "core/game_data.hpp"
#include "rewards/ads_handler.hpp"
#include "tutorial/tutorial_running.hpp"

namespace game {

void ShowBannerSystem::init(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    auto& timer = world.add<core::Timer<core::ShowBannerTag>>(world.newEntity());
    timer.delay = kDelay;
    timer.component = core::ShowBannerTag{};
}

void ShowBannerSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::ShowBannerTag>>()) {
        world.del<core::ShowBannerTag>(e);
        // Once only: a service still starting up by now means no banner in this run.
        if (!TutorialRunning(data)) data.ads->ShowBanner();
    }
}

} // namespace game
