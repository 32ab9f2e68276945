/*
 * Closes a recording once its record carries ActiveTag. It clears the boost and stop tags, halts
 * the band, opens the results page and leaves a ResultsPageData on the entity, from which the
 * results system raises the fans frame by frame. The song count, the points and the forgotten
 * recording are stored before one commit. The record itself goes last, which takes the entity out
 * of the recording and boost loops.
 */
#include "songs/relese_system.hpp"

#include "core/bounded.hpp"
#include "core/components/band.hpp"
#include "core/components/songs.hpp"
#include "core/game_data.hpp"
#include "core/save_keys.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "economy/crowd_body.hpp"
#include "economy/play_menu.hpp"
#include "platform/analytics.hpp"
#include "platform/save_store.hpp"
#include "songs/saved_recording.hpp"

#include <algorithm>
#include <iostream>
#include <string>

namespace game {
namespace {

void stopBand(ecs::World& world, const core::GameData& data) {
    core::Services& s = *data.services;
    for (ecs::Entity m : world.each<ecs::Inc<core::PlayerData, core::ActiveTag>>()) {
        core::PlayerData& member = world.get<core::PlayerData>(m);
        // The speed is reset here too, because the boost tags are already gone and the boost code
        // may no longer get to do it.
        member.animator->speed = data.config->playersDefaultAnimSpeed;
        member.animator->setBool("IsPlaying", false);
        member.notesFx->stop();
        data.camController->camAnim->setBool("Rec", false);
        member.isActive = true;
        s.saves.SavePlayer(core::number(member.playerType), member.styleLevel, member.instrumLevel,
                           member.isActive);
    }
    for (const auto& slot : data.scene->crowd)
        slot->PlayIdle();
}

void showResults(const core::GameData& data, const core::RecordViewData& view,
                 const core::RecordData& record, const core::SongConfig& song) {
    const core::Services& s = *data.services;
    view.allFansResult->text = "+ 0";
    view.popularResult->text = s.numberFormat.ConvertThousand(s.progress.popularity);
    // Levels count from 0 in the data and from 1 on the page.
    view.playersCount->text = std::to_string(record.songLevel + 1);
    // The band's fans as the gain flows in (the animation keeps it up to date).
    view.playersFansResult->text =
        s.numberFormat.ConvertThousand(static_cast<double>(s.progress.fans));
    view.resultsPage->setActive(true);
    view.recPage->setActive(false);
    data.ui->playMenu->Show(false);

    engine::Object& stars = *view.stars;
    for (int i = 0; i < stars.childCount(); ++i)
        stars.child(i).setActive(i < song.playersCost);
}

// Adds one to the stored number of songs and returns the new total. A missing entry counts as 0,
// and so does a negative one: -3 is reported and becomes 1.
core::Count countSong(platform::SaveStore& store) {
    const core::Count saved = store.loadCount(core::save_key::songs, 0);
    if (saved < 0) std::cerr << "save: \"songs\" holds " << saved << ", fewer than none; using 0\n";
    const core::Count n = core::addCounts(std::max(saved, core::Count{0}), 1);
    store.saveCount(core::save_key::songs, n);
    return n;
}

} // namespace

void ReleseSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    core::Services& s = *data.services;

    for (ecs::Entity e :
         world.each<ecs::Inc<core::RecordData, core::RecordViewData, core::ActiveTag>>()) {
        const core::RecordData record = world.get<core::RecordData>(e);
        const core::RecordViewData& view = world.get<core::RecordViewData>(e);
        const core::SongConfig& song =
            data.config->songs[static_cast<std::size_t>(record.songLevel)];

        // The song may end in any phase of the boost, so the tags of all three go. One left behind
        // would carry over to the next recording on this entity.
        world.del<core::ActiveTag>(e);
        world.del<core::StartBoostTag>(e);
        world.del<core::BoostTag>(e);
        world.del<core::EndBoostTag>(e);
        // A stop bought in the last moment of this recording must not end the next one.
        world.del<core::RecStopTag>(e);

        stopBand(world, data);
        world.add<core::UpdatePopData>(world.newEntity()).points = 0;

        // A fan animation still running (a late doubling) lands first, so no gain is lost.
        if (world.has<core::ResultsPageData>(e)) {
            // If an animation stands at 150 fans on its way to 200, they jump to 200 here. Its
            // data must go before the new one is added below, as the entity carries one animation
            // at a time.
            s.progress.fans = world.get<core::ResultsPageData>(e).newFansCount;
            world.del<core::ResultsPageData>(e);
        }
        const core::Count gain = s.SongGain(song.fans);
        // Read after the jump above, so the new gain starts from the full number.
        const core::Count fans = s.progress.fans;
        s.progress.stats.fansEarned = core::addCounts(s.progress.stats.fansEarned, gain);
        s.progress.stats.bestSong = std::max(s.progress.stats.bestSong, record.songLevel + 1);
        // The fans saved here are still without the gain; the results system saves again when its
        // animation ends.
        s.saves.SavePoints();

        showResults(data, view, record, song);
        auto& animation = world.add<core::ResultsPageData>(e);
        animation.progress = 0;
        animation.time = data.config->funsBaseFillingTime;
        // With 1000 fans and a gain of 250 the animation runs from 1000 to 1250, and the results
        // system gets the gain back as the difference of the two fields.
        animation.newFansCount = core::addCounts(fans, gain);
        animation.fansBase = fans;

        const core::Count total = countSong(*data.store);
        // Forgotten before the commit, so that the counted song and the end of its recording
        // belong to the same step.
        ForgetRecording(data);
        s.saves.CommitStep();
        data.analytics->reportEvent("new_song", {{"song_level", record.songLevel},
                                                 {"boosters_used", s.progress.boostCount},
                                                 {"total_songs", total}});
        data.analytics->sendEventsBuffer();
        // Cleared after the report has read it, so the next song counts its boosts from 0.
        s.progress.boostCount = 0;

        world.del<core::RecordData>(e);
    }
}

} // namespace game
