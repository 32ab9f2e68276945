#pragma once
// The real main scene with the shipped tuning (songs can be swapped before it is built),
// driven through the song and cash systems only, in their schedule order. The ad adapter is
// there for its switch and intervals, but nothing answers ad requests: a test runs their
// callbacks itself, as the ad flow would.

#include "band/player.hpp"
#include "core/components/band.hpp"
#include "core/components/economy.hpp"
#include "core/components/rewards.hpp"
#include "core/components/songs.hpp"
#include "core/ecs_startup.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/timer_system.hpp"
#include "core/tuning_loader.hpp"
#include "core/ui_objects.hpp"
#include "economy/cash_system.hpp"
#include "economy/cash_x2_steps.hpp"
#include "economy/crowd_body.hpp"
#include "economy/play_menu.hpp"
#include "economy/x2_cash_button.hpp"
#include "platform/test_ads/test_ads_service.hpp"
#include "rewards/ads_handler.hpp"
#include "scene/main_scene.hpp"
#include "songs/rec_menu.hpp"
#include "songs/record_boost_system.hpp"
#include "songs/record_song_system.hpp"
#include "songs/relese_system.hpp"
#include "songs/results_page_system.hpp"
#include "songs/song_level_button.hpp"
#include "songs/song_selection_init_system.hpp"
#include "songs/song_selection_system.hpp"
#include "tests/support/small_game.hpp"
#include "ui/audio_handler.hpp"
#include "ui/ui_init_system.hpp"

#include <memory>
#include <string>
#include <vector>

namespace song_test {

inline core::SongConfig song(float time, int cost, int fans, int playersCost = 1) {
    core::SongConfig s;
    s.time = time;
    s.cost = cost;
    s.fans = fans;
    s.playersCost = playersCost;
    return s;
}

// Where the rewarded-ad system runs them in the game.
class DoubledCashStepsRunner final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override { game::RunDoubledCashSteps(systems.world()); }
};

// A base of its own so that it outlives the scene: the ad adapter on the scene removes its
// callbacks from the service when it goes.
struct AdsServiceHolder {
    platform::TestAdsService adsService;
};

struct SongLoop : AdsServiceHolder, testing_support::SmallGame {
    game::MainScene built;
    float dt = 0.02f;

    explicit SongLoop(std::vector<core::SongConfig> songs = {})
        : SmallGame(testing_support::freshStore(),
                    core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json")) {
        if (!songs.empty()) tuning.config.songs = std::move(songs);
        built = game::buildMainScene(scene, tuning);
        built.startup->enabled = false; // this fixture drives its own systems
        built.ui->object().setActive(true);

        data.camController = built.camera;
        data.ui = built.ui;
        data.sound = built.startup->_audioHandler;
        data.ads =
            &scene.create("Ads").add<game::AdsHandler>(adsService, analytics, game::AdsSettings{});
        data.scene = built.stage;

        initSystems.add<game::UIInitSystem>();
        initSystems.add<game::SongSelectionInitSystem>();
        updateSystems.add<game::SongSelectionSystem>();
        updateSystems.add<game::RecordSongSystem>();
        updateSystems.add<game::RecordBoostSystem>();
        updateSystems.add<game::ReleseSystem>();
        updateSystems.add<game::ResultsPageSystem>();
        updateSystems.add<core::TimerSystem<core::AddCashTag>>();
        updateSystems.add<core::TimerSystem<core::X2Data>>();
        updateSystems.add<core::TimerSystem<core::X2FreeData>>();
        updateSystems.add<game::CashSystem>(10);
        updateSystems.add<DoubledCashStepsRunner>();
        start();
    }

    void frame() { scene.frame(dt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Frames until this much game time has passed.
    void seconds(float s) {
        const double until = scene.time().time + static_cast<double>(s);
        while (scene.time().time < until - 1e-6)
            frame();
    }
    // Runs frames up to the next income tick and returns what it paid.
    float nextTick() {
        const float before = services.progress.cash;
        for (int i = 0; i < 10000 && services.progress.cash == before; ++i)
            frame();
        return services.progress.cash - before;
    }
    void tap() {
        scene.pointer().down = scene.pointer().up = true;
        frame();
    }

    game::RecMenu& rec() const { return *built.ui->recMenu; }
    game::PlayMenu& play() const { return *built.ui->playMenu; }
    game::X2CashButton& x2() const { return *play().x2Button; }
    ecs::Entity recordView() const { return rec().GetEntity(); }
    ecs::Entity playView() {
        for (ecs::Entity e : world.each<ecs::Inc<core::PlayViewData>>())
            return e;
        return ecs::kNoEntity;
    }
    game::SongLevelButton& level(int i) const {
        return *rec().levelButtonsContent->child(i).get<game::SongLevelButton>();
    }
    bool recording() { return world.has<core::RecordData>(recordView()); }
    core::RecordData& record() { return world.get<core::RecordData>(recordView()); }
    template <class T> std::size_t count() { return world.filter<ecs::Inc<T>>().count(); }

    // The first member joins the band as the game load would make it.
    ecs::Entity joinFirstMember() {
        game::Player& p = *built.stage->players[0];
        const ecs::Entity e = world.newEntity();
        auto& member = world.add<core::PlayerData>(e);
        member.playerType = core::PlayerType::GuitarPlayer;
        member.transform = &p.object();
        member.animator = p.animator;
        member.notesFx = p.notesFx;
        world.add<core::ActiveTag>(e);
        return e;
    }

    // Opens the list and picks a level, as the player would by pressing.
    void startRecording(int levelIndex = 0) {
        rec().SongRecording();
        frame();
        level(levelIndex).SelectLevel();
        frame();
    }

    // The ad flow's answers.
    // Runs every interstitial's continuation at once (no interstitial shown).
    void continueVideoAds() {
        for (ecs::Entity e : world.each<ecs::Inc<core::AdsVideoData>>()) {
            const core::Callback action = world.get<core::AdsVideoData>(e).onAdsWatchedAction;
            world.delEntity(e);
            action();
        }
    }
    // Every rewarded request ends watched (reward) or unavailable (closed action only).
    void answerRewarded(bool watched) {
        for (ecs::Entity e : world.each<ecs::Inc<core::AdsRewardedData>>()) {
            const core::AdsRewardedData r = world.get<core::AdsRewardedData>(e);
            world.delEntity(e);
            const core::Callback& action = watched ? r.onAdsWatchedAction : r.onAdsClosedAction;
            if (action) action();
        }
    }
    // Records until the finish step has run and releases through the ad flow's answers.
    void recordAndRelease(int levelIndex = 0, bool x2Offered = true) {
        startRecording(levelIndex);
        while (!record().isOnRelese)
            frame();
        continueVideoAds();
        answerRewarded(x2Offered);
        frame();
    }
};

} // namespace song_test
