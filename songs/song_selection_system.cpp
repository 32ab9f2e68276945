#include "songs/song_selection_system.hpp"

#include "band/player_item_button.hpp"
#include "band/player_set_node.hpp"
#include "core/components.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "songs/duration_text.hpp"
#include "songs/song_level_button.hpp"

namespace game {
namespace {

// Percent by which the band's levelled instruments shorten every recording.
float instrumentBonus(ecs::World& world) {
    float sum = 0;
    for (ecs::Entity m :
         world.each<ecs::Inc<core::PlayerData, core::InstrumButtonsData, core::ActiveTag>>()) {
        const PlayerSetNode& node = *world.get<core::InstrumButtonsData>(m).itemButton;
        for (const engine::Object* row : node.content->children())
            if (const auto* item = row->get<PlayerItemButton>(); item && item->itemLevel > 0)
                sum += item->value;
    }
    return sum;
}

} // namespace

void SongSelectionSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    const core::Services& s = *data.services;
    const auto& songs = data.config->songs;

    for (ecs::Entity e : world.each<ecs::Inc<core::RecordViewData, core::SelectableTag>>()) {
        const core::RecordViewData& view = world.get<core::RecordViewData>(e);
        world.add<core::UpdateButtonsTag>(world.newEntity());
        view.recordButton->setActive(false);
        view.popUp->setActive(true);

        const float factor = 100 - instrumentBonus(world);
        for (std::size_t i = 0; i < songs.size(); ++i) {
            SongLevelButton& button =
                *view.levelContent->child(static_cast<int>(i)).get<SongLevelButton>();
            button.SetValue(factor * (songs[i].time / 100));
            button.time->text = DurationText(button.GetValue());
            button.funs->text = s.ConvertThousand(s.popularity * static_cast<float>(songs[i].fans));
        }
        world.del<core::SelectableTag>(e);
    }
}

} // namespace game
