/*
 * Builds a running game for a test: the constructor assembles the tuning, stage, camera, audio and
 * menus, loads the save, creates the view components, registers the systems, then runs the start
 * and one frame. Tests act through helpers. Pressing, opening and closing each run a frame
 * themselves, while grant only posts a request and leaves the frame to the caller. The lookup
 * helpers turn a member's type into its shop entry, stage object, entity or item row. They rely on
 * one shared order, the numeric value of PlayerType, which smallTuning follows when it fills its
 * lists.
 */
#pragma once
// A small band on the real stage, shop and band builders: six regular members and two premium
// ones, each regular member with one regular and one premium instrument and style item
// (stages cost 50, 100, 400; values 1, 2, 5; levelsPerStage = 2, price factor 1.5), three locations
// (fans 0, 1000, 5000) and three crowd slots (0, 100, 500 fans). The game load, band,
// availability, popularity, fans and crowd systems run in their schedule order inside the
// engine's frame, on a save store that a second fixture can reopen.

#include "band/invite_player_init_system.hpp"
#include "band/invite_player_system.hpp"
#include "band/item_view_system.hpp"
#include "band/items_list.hpp"
#include "band/player.hpp"
#include "band/player_button.hpp"
#include "band/player_item_button.hpp"
#include "band/player_menu_state.hpp"
#include "band/player_selection_system.hpp"
#include "band/player_set_node.hpp"
#include "band/upgrade_item_init_system.hpp"
#include "band/upgrade_item_system.hpp"
#include "band/upgrade_style_init_system.hpp"
#include "band/upgrade_style_system.hpp"
#include "core/components/band.hpp"
#include "core/components/economy.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/timer_system.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "economy/crowd_body.hpp"
#include "economy/crowd_system.hpp"
#include "economy/fans_update_system.hpp"
#include "economy/popularity_system.hpp"
#include "locations/game_load_system.hpp"
#include "locations/upgrade_location_view_system.hpp"
#include "scene/band_page_builder.hpp"
#include "scene/builder.hpp"
#include "scene/camera_builder.hpp"
#include "scene/item_pages_builder.hpp"
#include "scene/shop_builder.hpp"
#include "scene/stage_builder.hpp"
#include "scene/venue_models.hpp"
#include "tests/support/small_game.hpp"
#include "ui/audio_handler.hpp"
#include "ui/shop_menu.hpp"
#include "ui/update_buttons_system.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace band_test {

using core::PlayerType;

// The preview is the first letter of the name, so a test can tell a picture by its letter. Guitar
// and Golden both give "G"; compare the name as well where the two must be told apart.
inline core::ItemConfig stageRecord(const std::string& name, float cost, float value) {
    core::ItemConfig c;
    c.itemName = name;
    c.preview = name.substr(0, 1);
    c.cost = cost;
    c.value = value;
    return c;
}

// Item 0 is a regular three-stage item, item 1 a premium one-step item.
inline std::vector<core::ItemListConfig> items(const std::string& a, const std::string& b,
                                               const std::string& c, const std::string& premium) {
    core::ItemListConfig regular;
    // The order is the stage order. With two levels per stage, levels 0 and 1 show the first
    // record, 2 and 3 the second, and level 4 the third, which finishes the item.
    regular.itemConfigs = {stageRecord(a, 50, 1), stageRecord(b, 100, 2), stageRecord(c, 400, 5)};
    core::ItemListConfig gold;
    gold.premiumItem = true;
    gold.itemConfigs = {stageRecord(premium, 300, 10)};
    return {regular, gold};
}

inline core::Tuning smallTuning() {
    core::Tuning t;
    core::Configuration& c = t.config;
    c.itemViewChangeLevel = 2;
    // Expected prices are worked out from this factor: from level 1 on a step costs level × the
    // next stage's cost × 1.5, so level 3 asks 3 × 400 × 1.5 = 1800.
    c.cashLevelMultiplyer = 1.5f;
    c.viewUpdateSound = "view_update";
    c.clickSound = "click";
    c.crowdLevels = {0, 100, 500};
    const auto level = [](const std::string& name, int fans) {
        core::LevelConfig l;
        l.levelName = name;
        l.fansCost = fans;
        return l;
    };
    c.levelsConfigs = {level("Garage", 0), level("Bar", 1000), level("Club", 5000)};
    // Indexed by kind, so it needs one entry for each pass of the loop below. Tests set cash right
    // at or just under these prices, such as 249 and 250 for kind 1, and change with them.
    const float costs[] = {0, 250, 989, 990, 1500, 4000, 5000, 6000};
    for (int kind = 0; kind < 8; ++kind) {
        core::PlayerConfig p;
        p.playerType = static_cast<PlayerType>(kind);
        p.playerName = "Member" + std::to_string(kind);
        p.sprite = "🙂";
        p.cost = costs[kind];
        // Kinds 6 and 7 raise the song level by two each where a regular member raises it by one:
        // kinds 0 to 3 with both of them reach 4 + 2 + 2 = 8.
        if (kind >= 6) p.premiumLevelStep = 2;
        c.players.push_back(p);
        core::MemberItems member;
        if (kind < 6) {
            member.instrum = items("Pick", "Guitar", "Star", "Golden");
            member.style = items("Shirt", "Jacket", "Suit", "Crown");
        }
        // Premium kinds get an entry too, with empty item lists, so that the members and players
        // lists keep the same index for one kind.
        t.members.push_back(member);
    }
    return t;
}

using testing_support::freshStore;

struct Band : testing_support::SmallGame {
    core::SceneObjects* stage = nullptr;
    core::UIObjects* ui = nullptr;
    game::ShopMenu* shop = nullptr;
    engine::Object* locationHolder = nullptr;
    ecs::Entity playView = ecs::kNoEntity;

    // The default store is requested anew for each construction. Passing the store of an earlier
    // Band instead gives the restart case, where progress comes from the save but the tuning is
    // built again.
    explicit Band(std::shared_ptr<platform::SqliteSaveStore> saved = freshStore(),
                  const std::function<void(core::Tuning&)>& tweak = {})
        : SmallGame(std::move(saved), smallTuning()) {
        // Has to run before the venue models and builders below read the tuning, or the scene
        // would be built from the unchanged values. The check is needed because calling an empty
        // std::function throws.
        if (tweak) tweak(tuning);
        game::bindVenueModels(tuning);
        const game::Builder b(scene);
        stage = &game::buildStage(b, tuning);
        stage->object().setActive(true);
        data.camController = &game::buildCamera(b);
        data.sound = &game::buildAudio(b);
        // Needs stage to be set, since it adds the dance looks to it, and must come before
        // createViews, which reads the shop and the location holder made here.
        buildMenus(b);

        services.saves.LoadLocation(0);
        services.saves.LoadPoints(tuning.config.cashStartCount);

        data.ui = ui;
        data.scene = stage;

        createViews();
        initSystems.add<game::GameLoadSystem>();
        initSystems.add<game::InvitePlayerInitSystem>();
        initSystems.add<game::UpgradeItemInitSystem>();
        initSystems.add<game::UpgradeStyleInitSystem>();
        updateSystems.add<core::TimerSystem<core::AddItemTag>>();
        // Selection comes before the invite system, so a selection that follows from a hire is
        // handled one frame later.
        updateSystems.add<game::PlayerSelectionSystem>();
        updateSystems.add<game::UpgradeItemSystem>();
        updateSystems.add<game::UpgradeStyleSystem>();
        updateSystems.add<game::InvitePlayerSystem>();
        updateSystems.add<game::UpgradeItemViewSystem>();
        updateSystems.add<game::UpgradeStyleViewSystem>();
        updateSystems.add<game::UpgradeLocationViewSystem>();
        // Placed after the upgrade and invite systems so that availability is judged on the cash
        // left after this frame's payments.
        updateSystems.add<game::UpdateButtonsSystem>();
        updateSystems.add<game::PopularitySystem>();
        updateSystems.add<game::FansUpdateSystem>();
        updateSystems.add<game::CrowdSystem>();
        start();
        frame(); // the start requests of the game load
    }

    void buildMenus(const game::Builder& b) {
        engine::Object& canvas = b.node("Canvas", nullptr);
        ui = &canvas.add<core::UIObjects>();
        const game::ShopParts parts = game::buildShop(b, canvas);
        shop = &parts.menu;
        shop->world = &world;
        ui->shopMenu = &parts.menu;
        game::buildBandPage(b, parts, tuning);
        game::buildItemPages(b, parts, *ui);
        game::addDanceLooks(*stage);

        // The play screen's part that fans and popularity write to.
        engine::Object& play = b.node("Play", &canvas);
        locationHolder = &b.node("LocationHolder", &play);
        locationHolder->add<engine::Animator>().enabled = false;
        // Must stay the first child of the holder, because createViews takes the location button
        // by child index 0.
        b.button("LocationButton", *locationHolder, {}, {60, 60}, "");
        b.node("Highlight", locationHolder).setActive(false);
        b.label("Fans", play, {}, {}, "");
        b.label("Popularity", play, {}, {}, "");
        b.node("Progress", &play).add<engine::Image>();
    }

    void createViews() {
        auto& view = world.add<core::ShopViewData>(world.newEntity());
        view.bandPage = shop->bandPage;
        view.bandContent = shop->bandContent;
        view.itemPage = shop->instrumPage;
        view.instrumContent = shop->instrumContent;
        view.stylePage = shop->stylePage;
        view.styleContent = shop->styleContent;
        view.locationPage = shop->locationPage;
        view.locationContent = shop->locationContent;
        view.playerMenuStates = shop->playerMenuStates;

        engine::Object& play = *scene.find("Play");
        playView = world.newEntity();
        auto& p = world.add<core::PlayViewData>(playView);
        // These lookups go by object name, so the names must match the ones given in buildMenus; a
        // missing node would be a null dereference here.
        p.fans = play.find("Fans")->get<engine::Text>();
        p.popularity = play.find("Popularity")->get<engine::Text>();
        p.progress = play.find("Progress")->get<engine::Image>();
        p.location = locationHolder->child(0).get<engine::Button>();
    }

    // A press as the pointer makes it, handled in the next frame.
    void press(engine::Button& button) {
        // A failed assertion returns from this helper only: the press is not queued and no frame
        // runs, but the calling test goes on.
        ASSERT_TRUE(engine::Scene::pressable(button)) << button.object().name();
        scene.queuePress(button);
        frame();
    }
    void press(const std::string& name) {
        engine::Object* o = scene.find(name);
        ASSERT_NE(o, nullptr) << name;
        press(*o->get<engine::Button>());
    }

    void openBandPage() {
        game::openShopPage(*shop, *shop->bandPage);
        shop->Show();
        shop->ShowBandMenu();
        frame();
    }
    void openItemPage() {
        // Switches the page and nothing more; unlike openBandPage it calls neither Show nor
        // ShowBandMenu.
        game::openShopPage(*shop, *shop->instrumPage);
        frame();
    }
    void closeShop() {
        // One frame is enough for the hired members to be shown and the others hidden, but not for
        // the delayed refresh. A test that waits for an entrance effect has to let time pass as
        // well.
        shop->object().child(0).setActive(false);
        shop->CloseMenu();
        frame();
    }

    game::PlayerButton& entry(PlayerType t) const {
        return *shop->bandContent->child(core::number(t)).get<game::PlayerButton>();
    }
    // The panel order is fixed: index 0 serves members that can be invited and also hired premium
    // ones, index 1 hired regular members.
    game::PlayerMenuState& invitePanel() const { return *shop->playerMenuStates[0]; }
    game::PlayerMenuState& hiredPanel() const { return *shop->playerMenuStates[1]; }
    game::Player& member(PlayerType t) const {
        return *stage->players[static_cast<std::size_t>(core::number(t))];
    }
    // Searches the world on each call and gives kNoEntity when no member has this type.
    ecs::Entity memberEntity(PlayerType t) {
        for (ecs::Entity e : world.each<ecs::Inc<core::PlayerData>>())
            if (world.get<core::PlayerData>(e).playerType == t) return e;
        return ecs::kNoEntity;
    }
    bool hired(PlayerType t) { return world.has<core::ActiveTag>(memberEntity(t)); }

    // Valid for regular members only, as premium members carry no button components. The item
    // index is 0 for the regular and 1 for the premium item.
    game::PlayerItemButton& instrumRow(PlayerType t, int item) {
        const auto& node = *world.get<core::InstrumButtonsData>(memberEntity(t)).itemButton;
        return *node.items[static_cast<std::size_t>(item)];
    }
    game::PlayerItemButton& styleRow(PlayerType t, int item) {
        const auto& node = *world.get<core::StyleButtonsData>(memberEntity(t)).itemButton;
        return *node.items[static_cast<std::size_t>(item)];
    }

    // What a bonus box posts.
    template <class Request> void grant(PlayerType t, int item, int addLevel) {
        // Both components go on one entity: the request names the item and the member, the level
        // record says how many levels to add and marks them as a bonus, which spares the payment.
        const ecs::Entity e = world.newEntity();
        auto& request = world.add<Request>(e);
        request.buttonId = item;
        request.playerEntity = memberEntity(t);
        auto& level = world.add<core::UpgradeItemLevelData>(e);
        level.addLevel = addLevel;
        level.isBonus = true;
    }

    // Reads the whole record in its order, so events that were already sent are still found.
    std::vector<platform::RecordedEvent> events(const std::string& name) const {
        std::vector<platform::RecordedEvent> out;
        for (const auto& e : analytics.allEvents())
            if (e.name == name) out.push_back(e);
        return out;
    }
};

// Saves a band as a hire would have: these members joined.
inline void saveHired(platform::SaveStore& store, const std::vector<int>& kinds) {
    // Call this before building a Band on the store, because hires are read during construction.
    // The song level follows from these flags: kinds 0, 1 and 2 give level 3.
    for (int kind : kinds)
        store.saveBool("act" + std::to_string(kind), true);
}

} // namespace band_test
