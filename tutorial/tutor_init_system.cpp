#include "tutorial/tutor_init_system.hpp"

#include "core/components.hpp"
#include "core/game_data.hpp"
#include "core/save_keys.hpp"
#include "core/ui_objects.hpp"
#include "platform/save_store.hpp"
#include "rewards/ads_handler.hpp"
#include "tutorial/tutorial.hpp"
#include "ui/ui_controller.hpp"

namespace game {

void TutorInitSystem::init(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    Tutorial& tutorial = *data.ui->tutorial;
    tutorial.services = data.services;
    tutorial.analytics = data.analytics;

    tutorial.isActive = data.store->loadBool(core::save_key::isFirst, true);
    if (!tutorial.isActive) {
        // Runs before AdsInitSystem: the adapter still holds its own initial interval.
        auto& cooldown = world.add<core::Timer<core::InterstitialTag>>(world.newEntity());
        cooldown.delay = static_cast<float>(data.ads->adsInterval);
        return;
    }
    tutorial.world = &world;
    const int checkpoint = data.store->loadInt(core::save_key::tutor, 0);
    if (checkpoint >= 2) {
        tutorial.MakeStep(checkpoint);
        return;
    }
    tutorial.dimed->setActive(true);
    tutorial.helloPage->Show(true, kHelloFade);
}

} // namespace game
