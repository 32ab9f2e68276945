/*
 * Handles a request to open the song list, made by putting SelectableTag on the record view
 * entity: the record button is hidden, the popup shown, and the buttons' durations and fans
 * recomputed. ResumeRecording leaves the same request, so a resumed song's button gets its
 * duration here too.
 */
#include "songs/song_selection_system.hpp"

#include "core/components/economy.hpp"
#include "core/components/songs.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "songs/duration_text.hpp"
#include "songs/recording_time.hpp"
#include "songs/song_level_button.hpp"

namespace game {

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

        const float bonus = InstrumentBonus(world);
        for (std::size_t i = 0; i < songs.size(); ++i) {
            SongLevelButton& button =
                *view.levelContent->child(static_cast<int>(i)).get<SongLevelButton>();
            // The number is stored first and the text made from it, so the two agree.
            button.SetValue(RecordingSeconds(songs[i].time, bonus));
            button.time->text = DurationText(button.GetValue());
            button.funs->text =
                s.numberFormat.ConvertThousand(static_cast<double>(s.SongGain(songs[i].fans)));
        }
        // Dropping the tag makes the request run once; kept, it would reopen the popup on every
        // run.
        world.del<core::SelectableTag>(e);
    }
}

} // namespace game
