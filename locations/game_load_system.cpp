/*
 * Builds the starting world from the saved progress, once. Members become entities and bought
 * decorations get their models directly, while the venue model, the selected member and the closed
 * shop are left as request entities for systems that run later. Saved data is matched to scene
 * objects by index, so the order of members and decoration slots in the scene must agree with the
 * save.
 */
#include "locations/game_load_system.hpp"

#include "band/item_view.hpp"
#include "band/items_list.hpp"
#include "band/player.hpp"
#include "core/components/band.hpp"
#include "core/components/locations.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "locations/location_item_pos.hpp"
#include "rewards/bonus_box.hpp"
#include "tutorial/tutorial_running.hpp"
#include "ui/audio_handler.hpp"

#include <algorithm>

namespace game {
namespace {

constexpr float kMusicDelay = 1.0f;

// A member's items show the stage of their saved levels, as play showed them.
std::vector<int> restoreLooks(const std::vector<engine::Ref<ItemsList>>& lists,
                              std::vector<int> levels, int levelsPerStage) {
    // Each list needs a level at the same index; the callers ensure this by loading as many levels
    // as the member has lists.
    for (std::size_t j = 0; j < lists.size(); ++j)
        showLookOf(*lists[j], levels[j], levelsPerStage);
    return levels;
}

// Every press clicks, also on rows built after the load.
void bindClicks(engine::Scene& scene, AudioHandler& sound) {
    // The handler is held by a Ref and looked up at each press, so a press after it is gone does
    // nothing.
    scene.onAnyPress().add([audio = engine::Ref<AudioHandler>(sound)] {
        if (AudioHandler* a = audio.get()) a->Click();
    });
}

void loadMembers(ecs::World& world, const core::GameData& data) {
    core::Services& s = *data.services;
    const core::Configuration& config = *data.config;
    const int levelsPerStage = config.itemViewChangeLevel;
    const auto& players = data.scene->players;
    for (std::size_t i = 0; i < players.size(); ++i) {
        Player& member = *players[i];
        // The position in the scene's list is the id under which the member was saved; reordering
        // the list would give members each other's progress.
        const int id = static_cast<int>(i);
        const int instrumCount = static_cast<int>(member.instrum.size());
        const int styleCount = static_cast<int>(member.style.size());
        // The looks are applied to the scene objects here, and the same levels come back to be
        // stored in the entity below.
        std::vector<int> instrum =
            restoreLooks(member.instrum, s.saves.LoadInstrum(id, instrumCount), levelsPerStage);
        std::vector<int> style =
            restoreLooks(member.style, s.saves.LoadStyle(id, styleCount), levelsPerStage);

        const core::PlayerLoadedData loaded = s.saves.LoadPlayer(id);
        const ecs::Entity e = world.newEntity();
        auto& p = world.add<core::PlayerData>(e);
        p.isActive = loaded.isActive;
        p.transform = &member.object();
        p.animator = member.animator;
        p.notesFx = member.notesFx;
        p.playerType = loaded.playerType;
        // The level vectors are moved into the component, so the local ones must not be read after
        // this.
        p.styleLevel = std::move(style);
        p.instrumLevel = std::move(instrum);
        p.instrumView = member.instrum;
        p.styleView = member.style;
        p.dollarFX = member.dollarFx;

        // The settings are looked up by the type set on the scene's member, while the component
        // above takes its type from the save.
        const auto kind = static_cast<std::size_t>(core::number(member.playerType));
        if (config.players[kind].premiumLevelStep) world.add<core::PremiumPlayerTag>(e);
        member.object().setActive(loaded.isActive);
        // The tag repeats isActive in a form that filters can use; the count of members reported
        // on a venue change relies on it.
        if (loaded.isActive) world.add<core::ActiveTag>(e);
    }
}

// A decoration always shows the stage of its saved level, up to its last stage.
void placeDecorations(const core::GameData& data) {
    const int levelsPerStage = data.config->itemViewChangeLevel;
    const auto& slots = data.scene->locationItemsPoses;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int level = data.services->progress.locationItemsLevels[i];
        // Level 0 means not bought yet, so the slot stays empty.
        if (level < 1) continue;
        LocationItemPos& slot = *slots[i];
        const int last = static_cast<int>(slot.itemLevelConfigs.size()) - 1;
        // With 10 levels per stage and 3 records, level 25 shows stage 2; level 40 would be stage
        // 4 and is held at 2, the last.
        const int stage = std::clamp(level / levelsPerStage, 0, last);
        slot.place(slot.itemLevelConfigs[static_cast<std::size_t>(stage)],
                   LocationItemPos::modelName(static_cast<int>(i), stage));
    }
}

} // namespace

void GameLoadSystem::init(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();

    // LevelLoadSystem answers this tag by placing the model of the saved venue, the same way it
    // does after a move.
    world.add<core::LoadLocationTag>(world.newEntity());

    AudioHandler& sound = *data.sound;
    // The click sound is set before the presses are bound, so the first press already has it.
    sound._click = data.config->clickSound;
    sound.Play(data.config->mainBackgroundMusic, kMusicDelay);
    bindClicks(*data.engine, sound);

    loadMembers(world, data);
    placeDecorations(data);

    // While the tutorial runs, the saved bonus box is not armed here.
    if (!TutorialRunning(data)) ArmSavedBonusBox(world, *data.store, *data.config);

    // The band page starts with the guitar player selected, whatever was selected before.
    auto& select = world.add<core::SelectPlayerData>(world.newEntity());
    select.playerType = core::PlayerType::GuitarPlayer;
    select.buttonState = core::PlayerButtonState::purchased;
    select.IsPremium = false;
    select.stars = 0;

    world.add<core::CloseShopTag>(world.newEntity());
}

} // namespace game
