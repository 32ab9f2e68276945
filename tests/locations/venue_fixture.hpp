/*
 * Builds a small playable venue in memory and lets tests drive it by posting entities instead of
 * simulating input. The constructor works in a fixed order: scene objects and menus, saved
 * progress, the shared data pointers, the view entities, then the systems and start(). After that
 * a test posts a request with upgrade, closeShop or openMenu, runs frames, and reads the outcome
 * through row, menu, slot, panel and modelName. The raw pointers kept here refer to objects made
 * in the fixture's scene, so they are of use only while those objects exist.
 */
#pragma once
// A small venue: three locations, one regular decoration slot with three stages (base costs
// 50, 100, 400) and one premium slot, the shop's venue content, the next-location menu, the
// fade and the audio player, driven frame by frame through the venue's systems only.

#include "core/components/economy.hpp"
#include "core/components/locations.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/timer_system.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "locations/level_load_system.hpp"
#include "locations/location_item_button.hpp"
#include "locations/location_item_pos.hpp"
#include "locations/location_items_init_system.hpp"
#include "locations/next_location_menu.hpp"
#include "locations/upgrade_location_system.hpp"
#include "locations/upgrade_location_view_system.hpp"
#include "scene/builder.hpp"
#include "scene/camera_builder.hpp"
#include "scene/fade_builder.hpp"
#include "scene/location_rows_builder.hpp"
#include "scene/next_location_builder.hpp"
#include "scene/venue_models.hpp"
#include "tests/support/small_game.hpp"
#include "ui/audio_handler.hpp"
#include "ui/ui_controller.hpp"

#include <string>

namespace venue_test {

// These index tuning.decorationSlots, so they must follow the order in which smallTuning lists the
// slots. The same numbers serve as the argument of row, slot and upgrade.
constexpr int kRegular = 0;
constexpr int kPremium = 1;

inline core::LocationItem stageRecord(const std::string& name, float cost, float value) {
    core::LocationItem item;
    item.itemName = name;
    item.preview = name;
    item.cost = cost;
    item.value = value;
    return item;
}

inline core::Tuning smallTuning() {
    core::Tuning t;
    t.config.itemViewChangeLevel = 2;
    t.config.cashLevelMultiplyer = 1.5f;
    t.config.viewUpdateSound = "view_update";
    const auto level = [](const std::string& name, float cost, int fans) {
        core::LevelConfig l;
        l.levelName = name;
        // Only the first letter is kept: "Garage" gives "G", while "Corner Bar" and "Club" both
        // give "C", so a preview alone does not tell the last two locations apart.
        l.preview = name.substr(0, 1);
        l.cost = cost;
        l.fansCost = fans;
        return l;
    };
    // The entry at index 0 costs no cash and no fans; the later ones ask for both.
    t.config.levelsConfigs = {level("Garage", 0, 0), level("Corner Bar", 1200, 40),
                              level("Club", 5000, 100)};
    core::DecorationSlot regular;
    regular.itemLevelConfigs = {stageRecord("Lamp", 50, 1), stageRecord("Spot", 100, 2),
                                stageRecord("Show", 400, 3)};
    core::DecorationSlot premium;
    premium.premiumItem = true;
    // A single stage, so this slot has no second one to move on to.
    premium.itemLevelConfigs = {stageRecord("Neon", 300, 5)};
    t.decorationSlots = {regular, premium};
    return t;
}

// The default list holds one level for each of the two slots in smallTuning. A test that passes
// its own list should keep one entry per slot, in slot order.
struct Venue : testing_support::SmallGame {
    core::SceneObjects* stage = nullptr;
    core::UIObjects* ui = nullptr;
    engine::Object* locationContent = nullptr;
    engine::Object* bandPage = nullptr;
    engine::Object* locationPage = nullptr;
    ecs::Entity playView = ecs::kNoEntity;

    // Levels and progress are those the save store would give at start.
    explicit Venue(std::vector<int> levels = {0, 0}, int sceneNumber = 0)
        : SmallGame(testing_support::freshStore(), smallTuning()) {
        game::bindVenueModels(tuning);
        const game::Builder b(scene);
        buildStage(b);
        buildMenus(b);

        // Progress is filled in before start(), so whatever runs there sees the given levels and
        // not those of the fresh store.
        services.progress.locationItemsLevels = std::move(levels);
        // One value goes to both fields, so the venue shown and the level reached agree at the
        // start.
        services.progress.sceneNumber = services.progress.levelNumber = sceneNumber;

        // Copies pointers set by buildStage and buildMenus; run before them, this would store
        // null.
        data.ui = ui;
        data.scene = stage;
        data.sound = &game::buildAudio(b);

        createViews(b);
        initSystems.add<game::LocationItemsInitSystem>();
        updateSystems.add<game::LevelLoadSystem>();
        // The AddItemTag timer is registered ahead of the two upgrade systems and the
        // LoadLocationTag timer behind them. Reordering these lines can change the frame in which
        // a test sees the effect of a posted component.
        updateSystems.add<core::TimerSystem<core::AddItemTag>>();
        updateSystems.add<game::UpgradeLocationSystem>();
        updateSystems.add<game::UpgradeLocationViewSystem>();
        updateSystems.add<core::TimerSystem<core::LoadLocationTag>>();
        start();
    }

    // Makes one slot object per tuning slot and appends them in the same order, so index i in
    // locationItemsPoses is index i in the tuning.
    void buildStage(const game::Builder& b) {
        engine::Object& root = b.node("Stage", nullptr);
        stage = &root.add<core::SceneObjects>();
        engine::Object& level = b.node("Level", &root);
        stage->level = &level;
        // Gives the level a first child, so modelName on the level reads "Placeholder" until
        // something replaces it.
        b.node("Placeholder", &level);
        for (std::size_t i = 0; i < tuning.decorationSlots.size(); ++i) {
            engine::Object& o = b.node("Slot" + std::to_string(i), &root);
            auto& slot = o.add<game::LocationItemPos>();
            slot.itemLevelConfigs = tuning.decorationSlots[i].itemLevelConfigs;
            slot.premiumItem = tuning.decorationSlots[i].premiumItem;
            slot.itemPosition = &b.node("ItemPosition", &o);
            engine::Object& fx = b.node("Fx", &o);
            // Not looping, so the effect ends by itself after it is played.
            fx.add<engine::ParticleSystem>().loop = false;
            slot.fxDollarPosition = &fx;
            stage->locationItemsPoses.emplace_back(&slot);
        }
    }

    void buildMenus(const game::Builder& b) {
        engine::Object& canvas = b.node("Canvas", nullptr);
        ui = &canvas.add<core::UIObjects>();
        game::bindLocationRowTemplates(*ui);
        ui->nextLocationMenu = &game::buildNextLocationMenu(b, canvas);
        // The menu works on the fixture's own world, the same one that the systems run over.
        ui->nextLocationMenu->world = &world;
        ui->gameFade = &game::buildGameFade(b, canvas);
        bandPage = &b.node("BandPage", &canvas);
        locationPage = &b.node("LocationPage", &canvas);
        locationContent = &b.node("LocationContent", locationPage, {}, {520, 410});
    }

    // Reads the pages and the canvas that buildMenus made, so it has to come after it.
    void createViews(const game::Builder& b) {
        const ecs::Entity shop = world.newEntity();
        auto& view = world.add<core::ShopViewData>(shop);
        view.bandPage = bandPage;
        view.locationPage = locationPage;
        view.locationContent = locationContent;
        playView = world.newEntity();
        world.add<core::PlayViewData>(playView).location =
            &b.button("LocationButton", ui->object(), {}, {10, 10}, "");
    }

    // Finds the row by its place among the content's children and dereferences the result, so the
    // rows must have been built and must stand in slot order.
    game::LocationItemButton& row(int slot) const {
        return *locationContent->child(slot).get<game::LocationItemButton>();
    }
    game::NextLocationMenu& menu() const { return *ui->nextLocationMenu; }
    // Relies on the panel being the first child of the menu object.
    engine::Object& panel() const { return menu().object().child(0); }
    game::LocationItemPos& slot(int i) const {
        return *stage->locationItemsPoses[static_cast<std::size_t>(i)];
    }

    // Slot and level change sit on one entity, so they are read together as one request. Nothing
    // changes until the systems run in a later frame.
    void upgrade(int slotId, int addLevel = 1, bool isBonus = false) {
        const ecs::Entity e = world.newEntity();
        world.add<core::locationItemButtonsData>(e).itemButton = slotId;
        auto& level = world.add<core::UpgradeItemLevelData>(e);
        level.addLevel = addLevel;
        level.isBonus = isBonus;
    }
    // What closing the shop posts for the stage.
    void closeShop() {
        // The tag waits inside a timer, so a test has to run frames past the 0.1 delay before the
        // stage can react.
        auto& timer = world.add<core::Timer<core::AddItemTag>>(world.newEntity());
        timer.delay = 0.1f;
        timer.component = core::AddItemTag{{}, true};
    }
    void openMenu() { world.add<core::NextLocationMenuTag>(world.newEntity()); }

    // A destroyed object stays in the child list until the end of the frame, so an old and a new
    // model can stand side by side. Marked ones are skipped, and an empty string means that no
    // live child is left.
    std::string modelName(engine::Object& parent) const {
        for (engine::Object* child : parent.children())
            if (!child->markedForDestruction()) return child->name();
        return "";
    }
};

} // namespace venue_test
