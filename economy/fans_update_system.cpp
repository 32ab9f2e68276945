/*
 * Updates the fan counter, the progress bar to the next venue and the location button when the
 * fans change. It reads UpdateFunTag without removing it; CrowdSystem does that, so this system
 * has to run first. NextLocationButtonData on the view remembers whether the button is
 * highlighted.
 */
#include "economy/fans_update_system.hpp"

#include "core/caption.hpp"
#include "core/components/economy.hpp"
#include "core/components/locations.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"

#include <algorithm>

namespace game {
namespace {

// The button's parent must have at least two children, as child 1 is switched along with the
// animation.
void highlight(engine::Button& location, bool on) {
    engine::Object& holder = *location.object().parent();
    if (auto* animator = holder.get<engine::Animator>()) animator->enabled = on;
    // The animation can stop at any size, so the scale is put back.
    if (!on) location.object().transform().localScale = {1, 1, 1};
    holder.child(1).setActive(on);
}

} // namespace

void FansUpdateSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const auto& data = systems.shared<core::GameData>();
    const core::Services& services = *data.services;
    const auto& levels = data.config->levelsConfigs;
    // Clamps the index to the venues, so asking for the one after the last gives the last one's
    // cost again.
    const auto fansCost = [&](int index) {
        return levels[static_cast<std::size_t>(
                          std::clamp(index, 0, services.saves.VenueCount() - 1))]
            .fansCost;
    };

    for (ecs::Entity e : world.each<ecs::Inc<core::PlayViewData, core::UpdateFunTag>>()) {
        auto& view = world.get<core::PlayViewData>(e);
        const core::Count fans = services.progress.fans;
        // At the last venue this equals the current cost, which the fill below must not divide by.
        const int next = fansCost(services.progress.sceneNumber + 1);
        const int current = fansCost(services.progress.sceneNumber);

        view.fans->text = services.numberFormat.ConvertThousand(static_cast<double>(fans));

        // With costs of 100 and 300, 150 fans fill (150 - 100) / 200 = 0.25. At exactly 300 the
        // bar is full, yet the next venue opens only at 301.
        float fill = 0;
        if (next != current)
            fill =
                std::clamp(static_cast<float>(fans - current) / static_cast<float>(next - current),
                           0.0f, 1.0f);
        if (fans > next) fill = 1;
        view.progress->fillAmount = fill;

        const bool hasNext = services.progress.sceneNumber + 1 < static_cast<int>(levels.size());
        const int cost =
            hasNext ? levels[static_cast<std::size_t>(services.progress.sceneNumber) + 1].fansCost
                    : 0;
        // Strictly more fans than the next location needs; at the last one, a world tour.
        if ((hasNext && cost >= 1 && fans > cost) || !hasNext) {
            // Acts only on a change, so the highlight is not switched on again at each fan update.
            if (!world.has<core::NextLocationButtonData>(e)) {
                world.add<core::NextLocationButtonData>(e);
                highlight(*view.location, true);
            }
        } else if (world.has<core::NextLocationButtonData>(e)) {
            world.del<core::NextLocationButtonData>(e);
            highlight(*view.location, false);
        }
        // The button can be pressed in either state; only the highlight tells whether the move is
        // open.
        view.location->interactable = true;
        if (auto* caption = view.location->object().find("Label"))
            core::sayWords(*caption->get<engine::Text>(),
                           hasNext ? core::words("🏁 Next venue") : core::words("🌍 World tour"));
    }
}

} // namespace game
