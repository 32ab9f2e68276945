#include "tutorial/tutor_init_system.hpp"

#include "core/components/rewards.hpp"
#include "core/game_data.hpp"
#include "core/save_keys.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "platform/save_store.hpp"
#include "tutorial/tutorial.hpp"
#include "ui/ui_controller.hpp"

#include <array>
#include <iostream>

namespace game {
namespace {

// The steps that save a checkpoint (TutorSystem).
constexpr std::array<int, 7> kCheckpoints{4, 5, 6, 8, 9, 12, 150};

// A start resumes at any step the tutorial has (2 to 15, 30, 150). A saved value that names
// none (a damaged save: the run would wait for ever with nothing shown) resumes at the last
// checkpoint below it, or from the start.
int knownCheckpoint(int saved) {
    if (saved < 0) return 0;
    if (saved <= 15 || saved == 30 || saved == 150) return saved;
    int known = 0;
    for (const int c : kCheckpoints)
        if (c < saved) known = c;
    return known;
}

} // namespace

void TutorInitSystem::init(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    Tutorial& tutorial = *data.ui->tutorial;
    tutorial.services = data.services;
    tutorial.analytics = data.analytics;

    tutorial.isActive = data.store->loadBool(core::save_key::isFirst, true);
    if (!tutorial.isActive) {
        auto& cooldown = world.add<core::Timer<core::InterstitialTag>>(world.newEntity());
        cooldown.delay = static_cast<float>(data.config->adsInterval);
        return;
    }
    tutorial.world = &world;
    // Until the last tip the next venue is nothing the tutorial asks for (step 150 shows it).
    tutorial.nextVenueButton->setActive(false);
    const int saved = data.store->loadInt(core::save_key::tutor, 0);
    const int checkpoint = knownCheckpoint(saved);
    if (checkpoint != saved)
        std::cerr << "save: \"tutor\" holds " << saved
                  << ", which is no checkpoint of the tutorial; using " << checkpoint << '\n';
    if (checkpoint >= 2) {
        tutorial.MakeStep(checkpoint);
        return;
    }
    tutorial.dimed->setActive(true);
    tutorial.helloPage->Show(true, kHelloFade);
}

} // namespace game
