/*
 * Moves each recording forward once per frame, from its first step to the request for its release.
 * The boost code leaves seconds in progressAdd, and this code takes them and empties the field.
 * Once the duration is reached, the record is marked isOnRelese and waits. The ad flow's callback
 * then has the menu tag it, and the release system pays out and removes it.
 */
#include "songs/record_song_system.hpp"

#include "core/components/band.hpp"
#include "core/components/economy.hpp"
#include "core/components/rewards.hpp"
#include "core/components/songs.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "economy/crowd_body.hpp"
#include "rewards/ads_handler.hpp"
#include "rewards/bonus_menu.hpp"
#include "songs/duration_text.hpp"
#include "songs/rec_menu.hpp"
#include "songs/saved_recording.hpp"
#include "songs/song_level_button.hpp"
#include "tutorial/tutorial_running.hpp"
#include "ui/audio_handler.hpp"
#include "ui/move_ab.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

void startBand(ecs::World& world, const core::GameData& data) {
    for (ecs::Entity m : world.each<ecs::Inc<core::PlayerData, core::ActiveTag>>()) {
        const core::PlayerData& member = world.get<core::PlayerData>(m);
        member.animator->setBool("IsPlaying", true);
        member.notesFx->play();
        // The camera's flag is raised inside the member loop, and stopBand in the release code
        // lowers it in the same way, so the two stay paired.
        data.camController->camAnim->setBool("Rec", true);
    }
    for (const auto& slot : data.scene->crowd)
        slot->PlayDance();
    data.sound->Play(data.config->recordingSound, 0);
}

// Runs once per recording, as the caller clears isOnStart first. A resumed song passes through
// here too, since its page, band and music must start again.
void firstStep(ecs::World& world, const core::GameData& data, const core::RecordViewData& view,
               const core::RecordData& record, const core::SongConfig& song, bool keep) {
    if (game::BonusMenu* bonus = data.ui->bonusMenu.get())
        if (engine::Object* holder = bonus->object().parent()) holder->setActive(false);
    view.popUp->setActive(false);
    view.recordProgress->object().parent()->setActive(true);
    view.recordBoostProgress->value = record.boostProgress;

    // A song resumed after a restart was paid for when it began.
    if (!record.isResumed) {
        core::Services& s = *data.services;
        // The price is taken without comparing it with the cash, so that must be settled before a
        // recording begins.
        s.progress.cash -= static_cast<float>(song.cost);
        for (ecs::Entity e :
             world.each<ecs::Inc<core::PlayViewData>, ecs::Exc<core::UpdateCashTag>>())
            world.add<core::UpdateCashTag>(e);
        // The price and the song it bought are kept together.
        if (keep) {
            s.saves.SavePoints();
            s.saves.CommitStep();
        }
    }

    startBand(world, data);
}

void finish(ecs::World& world, const core::GameData& data, const core::RecordViewData& view) {
    view.recordProgress->object().parent()->setActive(false);
    view.recordBoostProgress->value = 0;
    view.recordProgress->value = 0;
    view.recordButton->setActive(true);

    // The doubling stays hidden unless the ad flow offers it for this release.
    const engine::Ref<RecMenu> menu = data.ui->recMenu;
    menu->HideX2Button();
    auto& release = world.add<core::AdsVideoData>(world.newEntity());
    release.placementType = core::AdsPlacementType::song;
    // The release hangs on this callback: until it runs, the record keeps waiting and no fans are
    // paid. The reference is looked up again because the call comes later.
    release.onAdsWatchedAction = [menu] {
        if (RecMenu* m = menu.get()) m->ShowRelesePage();
    };
    auto& offer = world.add<core::AdsRewardedData>(world.newEntity());
    offer.placementType = core::AdsPlacementType::song;
    offer.onAdsWatchedAction = [menu] {
        if (RecMenu* m = menu.get()) m->ShowX2Button();
    };

    AudioHandler& sound = *data.sound;
    sound.Play(data.config->mainBackgroundMusic, 0);
    sound.audioSorce->pitch = 1;
    sound.PlayOneShot(data.config->recordingFinishSound);
}

} // namespace

void RecordSongSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    const float dt = data.engine->time().deltaTime;
    auto& records = world.pool<core::RecordData>();
    // The tutorial's songs are not kept: a restart repeats its step with the cash it had.
    const bool keep = !TutorialRunning(data);

    for (ecs::Entity e : world.each<ecs::Inc<core::RecordData, core::RecordViewData>>()) {
        core::RecordData& record = records.get(e);
        const core::RecordViewData& view = world.get<core::RecordViewData>(e);
        const auto level = static_cast<std::size_t>(record.songLevel);
        // Read again each frame from the level's button in the song list, so the children there
        // must stand in the same order as the configured songs.
        const float duration =
            view.levelContent->child(record.songLevel).get<SongLevelButton>()->GetValue();
        const core::SongConfig& song = data.config->songs[level];

        const float queued = record.progressAdd;
        const float charge = record.boostProgress;
        // Emptied as soon as it is read, so a tap's 0.5 seconds count once and not on each later
        // frame.
        record.progressAdd = 0;

        if (record.isOnStart) {
            record.isOnStart = false;
            firstStep(world, data, view, record, song, keep);
        }

        // With a charge of 1, a frame of 0.02 s and 0.1 s queued by a boost, the step is 0.001 +
        // 0.02 + 0.1 = 0.121 s, or 0.242 s with ads off.
        float step = charge * 0.001f + dt + queued;
        if (!data.ads->IsEnabled()) step *= 2; // all ads off: recordings run twice as fast

        // Measured before this frame's step is added, so the finish comes a frame late. For a
        // duration of 30, progress 29.95 still counts as running and may step to 30.07; the next
        // frame clamps to 1 and finishes.
        const float done = duration > 0 ? std::clamp(record.progress / duration, 0.0f, 1.0f) : 0;
        if (done < 1) {
            record.progress += step;
            // The last step can overshoot the duration, and the absolute value keeps a minus sign
            // out of the text.
            view.time->text = DurationText(std::fabs(duration - record.progress));
            view.recordProgress->value = done;
            view.dynamicButton->Move(done);
            if (world.has<core::RecStopTag>(e)) {
                world.del<core::RecStopTag>(e);
                record.progress = duration; // the next step finishes
            }
        } else if (!record.isOnRelese) {
            // Set before finishing so that the ads are requested once, though the record comes by
            // here each frame while it waits. The boost code also reads it, to stop charging and
            // end a running boost.
            record.isOnRelese = true;
            finish(world, data, view);
        }
        if (keep) SaveRecording(data, world, e);
    }
}

} // namespace game
