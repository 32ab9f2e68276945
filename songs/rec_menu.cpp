/*
 * Turns the recording menu's operations into tags and ad requests in the world, where systems act
 * on them. The ad rewards call back into the same menu, which then posts the tag that does the
 * work.
 */
#include "songs/rec_menu.hpp"

#include "core/components/economy.hpp"
#include "core/components/rewards.hpp"
#include "core/components/songs.hpp"

namespace game {

void RecMenu::SongRecording() {
    // A second press before the tag is consumed must not add it twice.
    if (!world->has<core::SelectableTag>(recordViewEntity))
        world->add<core::SelectableTag>(recordViewEntity);
}

void RecMenu::CloseMenu() {
    for (ecs::Entity e : world->each<ecs::Inc<core::PlayViewData, core::ReadyTag>>())
        world->del<core::ReadyTag>(e);
    popUp->setActive(false);
}

void RecMenu::Ads() {
    auto& request = world->add<core::AdsRewardedData>(world->newEntity());
    request.placementType = core::AdsPlacementType::recording;
    // The reward comes later, so the callback looks the menu up again and does nothing when it is
    // gone.
    request.onAdsWatchedAction = [menu = self()] {
        if (RecMenu* m = menu.get()) {
            m->RecStop();
            m->world->add<core::SongAdWatchedTag>(m->world->newEntity());
        }
    };
}

void RecMenu::RecStop() {
    // Records already tagged are left out, so repeated stops add one tag.
    for (ecs::Entity e :
         world
             ->each<ecs::Inc<core::RecordData, core::RecordViewData>, ecs::Exc<core::RecStopTag>>())
        world->add<core::RecStopTag>(e);
}

// The tag added here is what makes ReleseSystem release the record.
void RecMenu::ShowRelesePage() {
    for (ecs::Entity e :
         world->each<ecs::Inc<core::RecordData, core::RecordViewData>, ecs::Exc<core::ActiveTag>>())
        world->add<core::ActiveTag>(e);
}

void RecMenu::ShowX2Button() {
    x2Button->object().setActive(true);
    x2Button->interactable = true;
}

void RecMenu::HideX2Button() {
    x2Button->object().setActive(false);
}

void RecMenu::X2Ads() {
    auto& request = world->add<core::AdsRewardedData>(world->newEntity());
    request.placementType = core::AdsPlacementType::bonus;
    request.onAdsWatchedAction = [menu = self()] {
        if (RecMenu* m = menu.get()) {
            m->GetX2();
            m->world->add<core::SongAdWatchedTag>(m->world->newEntity());
        }
    };
    request.onAdsClosedAction = [menu = self()] {
        if (RecMenu* m = menu.get()) m->HideX2Button();
    };
}

void RecMenu::GetX2() {
    // Hidden first, because each tag entity posted here doubles the gain once more.
    HideX2Button();
    world->add<core::X2FansTag>(world->newEntity());
}

} // namespace game
