/*
 * Works out the band's time bonus and applies it to a song's length.
 */
#include "songs/recording_time.hpp"

#include "band/player_item_button.hpp"
#include "band/player_set_node.hpp"
#include "core/components/band.hpp"

namespace game {

// Rows without an item button or at level 0 add nothing; with no active member the sum is 0.
float InstrumentBonus(ecs::World& world) {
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

float RecordingSeconds(float songTime, float instrumentBonus) {
    // 60 seconds with a bonus of 15 become 85 * 0.6 = 51.
    return (100 - instrumentBonus) * (songTime / 100);
}

} // namespace game
