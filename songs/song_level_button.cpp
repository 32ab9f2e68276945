/*
 * Turns the choice of a song into a recording by putting RecordData and the boost's start tag on
 * the record view entity; Init must run first, since SelectLevel dereferences the world pointer.
 */
#include "songs/song_level_button.hpp"

#include "core/components/economy.hpp"
#include "core/components/songs.hpp"
#include "core/services.hpp"

namespace game {

void SongLevelButton::Init(int ent, int lvl, ecs::World& world) {
    entity = ent;
    level = lvl;
    _world = &world;
}

void SongLevelButton::SelectLevel() {
    ecs::World& world = *_world;
    if (world.has<core::RecordData>(entity)) return;
    // A button without services skips the price check.
    if (services && !services->progress.CashCovers(cost)) return;
    core::RecordData& record = world.add<core::RecordData>(entity);
    record.songLevel = level;
    record.isOnStart = true;
    // The boost starts charging.
    if (!world.has<core::StartBoostTag>(entity)) world.add<core::StartBoostTag>(entity);
    for (ecs::Entity e : world.each<ecs::Inc<core::PlayViewData, core::ReadyTag>>())
        world.del<core::ReadyTag>(e);
}

} // namespace game
