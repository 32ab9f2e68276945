#pragma once
// Shows the new stage look of upgraded instrument or style items once an AddItemTag is present.
// The two systems differ only in the request they handle and the member's fields they read.

#include "band/item_view.hpp"
#include "core/components/band.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "platform/ecs.hpp"

namespace game {

template <class Request, auto Views, auto Levels>
class ItemViewSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override {
        ecs::World& world = systems.world();
        const auto& data = systems.shared<core::GameData>();
        for ([[maybe_unused]] ecs::Entity added : world.each<ecs::Inc<core::AddItemTag>>()) {
            // Handled requests only: a fresh one still carries its level record.
            for (ecs::Entity e :
                 world.each<ecs::Inc<Request>, ecs::Exc<core::UpgradeItemLevelData>>()) {
                const Request request = world.get<Request>(e);
                auto& player = world.get<core::PlayerData>(request.playerEntity);
                const auto id = static_cast<std::size_t>(request.buttonId);
                showItemStage(data, *(player.*Views)[id], (player.*Levels)[id]);
                world.del<Request>(e);
            }
        }
    }
};

using UpgradeItemViewSystem = ItemViewSystem<core::AddInstrumData, &core::PlayerData::instrumView,
                                             &core::PlayerData::instrumLevel>;
using UpgradeStyleViewSystem =
    ItemViewSystem<core::AddStyleData, &core::PlayerData::styleView, &core::PlayerData::styleLevel>;

} // namespace game
