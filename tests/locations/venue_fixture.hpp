#pragma once
// A small venue: three locations, one regular decoration slot with three stages (base costs
// 50, 100, 400) and one premium slot, the shop's venue content, the next-location menu, the
// fade and the audio player, driven frame by frame through the venue's systems only.

#include "core/components.hpp"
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
#include "platform/headless/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "scene/builder.hpp"
#include "scene/camera_builder.hpp"
#include "scene/fade_builder.hpp"
#include "scene/location_rows_builder.hpp"
#include "scene/next_location_builder.hpp"
#include "scene/venue_models.hpp"
#include "ui/audio_handler.hpp"
#include "ui/ui_controller.hpp"

#include <memory>
#include <string>

namespace venue_test {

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
        l.preview = name.substr(0, 1);
        l.cost = cost;
        l.fansCost = fans;
        return l;
    };
    t.config.levelsConfigs = {level("Garage", 0, 0), level("Corner Bar", 1200, 40),
                              level("Club", 5000, 100)};
    core::DecorationSlot regular;
    regular.itemLevelConfigs = {stageRecord("Lamp", 50, 1), stageRecord("Spot", 100, 2),
                                stageRecord("Show", 400, 3)};
    core::DecorationSlot premium;
    premium.premiumItem = true;
    premium.itemLevelConfigs = {stageRecord("Neon", 300, 5)};
    t.decorationSlots = {regular, premium};
    return t;
}

// Runs the venue's systems in their schedule order inside the engine's frame.
class SystemsDriver : public engine::Component {
public:
    ecs::Systems* group = nullptr;
    void update() override { group->run(); }
};

struct Venue {
    std::unique_ptr<platform::SqliteSaveStore> store =
        platform::SqliteSaveStore::open(":memory:", nullptr);
    core::Services services{*store};
    platform::RecordingAnalytics analytics;
    core::Tuning tuning = smallTuning();
    engine::Scene scene;
    ecs::World world;
    core::GameData data;
    core::SceneObjects* stage = nullptr;
    core::UIObjects* ui = nullptr;
    engine::Object* locationContent = nullptr;
    engine::Object* bandPage = nullptr;
    engine::Object* locationPage = nullptr;
    ecs::Entity playView = ecs::kNoEntity;
    ecs::Systems init{world, &data};
    ecs::Systems update{world, &data};

    // Levels and progress are those the save store would give at start.
    explicit Venue(std::vector<int> levels = {0, 0}, int sceneNumber = 0) {
        game::bindVenueModels(tuning);
        const game::Builder b(scene);
        buildStage(b);
        buildMenus(b);

        services.scenesCount = static_cast<int>(tuning.config.levelsConfigs.size());
        services.locationItemsLevels = std::move(levels);
        services.sceneNumber = services.levelNumber = sceneNumber;

        data.config = &tuning.config;
        data.ui = ui;
        data.scene = stage;
        data.services = &services;
        data.store = store.get();
        data.analytics = &analytics;
        data.engine = &scene;
        data.sound = &game::buildAudio(b);

        createViews(b);
        init.add<game::LocationItemsInitSystem>();
        update.add<game::LevelLoadSystem>();
        update.add<core::TimerSystem<core::AddItemTag>>();
        update.add<game::UpgradeLocationSystem>();
        update.add<game::UpgradeLocationViewSystem>();
        update.add<core::TimerSystem<core::LoadLocationTag>>();
        init.init();
        update.init();
        b.node("Driver", nullptr).add<SystemsDriver>().group = &update;
    }

    void buildStage(const game::Builder& b) {
        engine::Object& root = b.node("Stage", nullptr);
        stage = &root.add<core::SceneObjects>();
        engine::Object& level = b.node("Level", &root);
        stage->level = &level;
        b.node("Placeholder", &level);
        for (std::size_t i = 0; i < tuning.decorationSlots.size(); ++i) {
            engine::Object& o = b.node("Slot" + std::to_string(i), &root);
            auto& slot = o.add<game::LocationItemPos>();
            slot.itemLevelConfigs = tuning.decorationSlots[i].itemLevelConfigs;
            slot.premiumItem = tuning.decorationSlots[i].premiumItem;
            slot.itemPosition = &b.node("ItemPosition", &o);
            engine::Object& fx = b.node("Fx", &o);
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
        ui->nextLocationMenu->world = &world;
        ui->gameFade = &game::buildGameFade(b, canvas);
        bandPage = &b.node("BandPage", &canvas);
        locationPage = &b.node("LocationPage", &canvas);
        locationContent = &b.node("LocationContent", locationPage, {}, {520, 410});
    }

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

    void frame(float dt = 0.02f) { scene.frame(dt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void seconds(float s) {
        const double until = scene.time().time + s;
        while (scene.time().time < until - 1e-9)
            frame();
    }

    game::LocationItemButton& row(int slot) const {
        return *locationContent->child(slot).get<game::LocationItemButton>();
    }
    game::NextLocationMenu& menu() const { return *ui->nextLocationMenu; }
    engine::Object& panel() const { return menu().object().child(0); }
    game::LocationItemPos& slot(int i) const {
        return *stage->locationItemsPoses[static_cast<std::size_t>(i)];
    }

    void upgrade(int slotId, int addLevel = 1, bool isBonus = false) {
        const ecs::Entity e = world.newEntity();
        world.add<core::locationItemButtonsData>(e).itemButton = slotId;
        auto& level = world.add<core::UpgradeItemLevelData>(e);
        level.addLevel = addLevel;
        level.isBonus = isBonus;
    }
    // What closing the shop posts for the stage.
    void closeShop() {
        auto& timer = world.add<core::Timer<core::AddItemTag>>(world.newEntity());
        timer.delay = 0.1f;
        timer.component = core::AddItemTag{{}, true};
    }
    void openMenu() { world.add<core::NextLocationMenuTag>(world.newEntity()); }

    std::string modelName(engine::Object& parent) const {
        for (engine::Object* child : parent.children())
            if (!child->markedForDestruction()) return child->name();
        return "";
    }
};

} // namespace venue_test
