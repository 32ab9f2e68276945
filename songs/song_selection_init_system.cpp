/*
 * Fills the song list from the configuration at start, then lets an interrupted recording go on.
 * Each configured song gets a button made from the template, and an entity of its own whose
 * SongsInteractData row points at the same widgets and repeats the price. Outside the tutorial, a
 * recording that LoadRecording accepts is put on the view entity.
 */
#include "songs/song_selection_init_system.hpp"

#include "core/components/songs.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "songs/rec_menu.hpp"
#include "songs/saved_recording.hpp"
#include "songs/song_level_button.hpp"
#include "tutorial/tutorial_running.hpp"

namespace game {

void SongSelectionInitSystem::init(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    const core::Services& s = *data.services;
    const core::Configuration& config = *data.config;
    const int recordViewEntity = data.ui->recMenu->GetEntity();

    for (ecs::Entity e : world.each<ecs::Inc<core::RecordViewData>>()) {
        engine::Object& content = *world.get<core::RecordViewData>(e).levelContent;
        for (engine::Object* child : content.children())
            data.engine->destroy(*child);

        // Buttons are created in configuration order because SongSelectionSystem finds them again
        // by index: child 2 of the content must belong to songs[2].
        for (std::size_t i = 0; i < config.songs.size(); ++i) {
            const core::SongConfig& song = config.songs[i];
            SongLevelButton& button = *config.songLevelTemplate(content).get<SongLevelButton>();
            button.stars->text =
                s.numberFormat.ConvertThousand(static_cast<float>(song.playersCost));
            // A first value: SongSelectionSystem writes this text again, from the gain at that
            // time, when the list opens.
            button.funs->text =
                s.numberFormat.ConvertThousand(static_cast<double>(s.SongGain(song.fans)));
            button.cash->text = s.numberFormat.ConvertThousand(static_cast<float>(song.cost));
            button.Init(recordViewEntity, static_cast<int>(i), world);
            button.cost = static_cast<float>(song.cost);
            button.services = &s;

            auto& row = world.add<core::SongsInteractData>(world.newEntity());
            row.holder = button.holder;
            row.button = button.createButton;
            row.cost = static_cast<float>(song.cost);
            row.playersCost = song.playersCost;
            row.stars = button.stars;
            row.cash = button.cash;
            // Taken from the new button's label, so the row holds the normal colour beside the
            // short one.
            row.plainColor = button.cash->color;
            row.shortColor = button.shortColor;
        }
        // A song that a quit interrupted goes on.
        if (!TutorialRunning(data))
            if (const auto saved = LoadRecording(data)) ResumeRecording(data, world, e, *saved);
    }
}

} // namespace game
