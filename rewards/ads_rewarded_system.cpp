/*
 * Turns each rewarded-ad request into a shown ad with two callbacks or into an immediate closed
 * action, then advances and saves the doubled-cash state. Route decides by placement, and its
 * fallbacks go through RunIfSet because a request may carry no closed action. The restored
 * doubled-cash state has to be in place before the first request is routed.
 */
#include "rewards/ads_rewarded_system.hpp"

#include "core/components/economy.hpp"
#include "core/components/rewards.hpp"
#include "core/game_data.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "economy/cash_x2_steps.hpp"
#include "economy/doubled_cash_saves.hpp"
#include "economy/play_menu.hpp"
#include "rewards/ads_handler.hpp"
#include "rewards/song_ads_system.hpp"
#include "songs/rec_menu.hpp"
#include "tutorial/tutorial_running.hpp"

#include <memory>

namespace game {
namespace {

using core::AdsPlacementType;

void RunIfSet(const core::Callback& action) {
    if (action) action();
}

void Show(AdsHandler& ads, const core::AdsRewardedData& request) {
    // Both slots are overwritten even when an action is empty, so a callback left from an earlier
    // ad cannot fire for this one.
    ads.OnAdsWatched = request.onAdsWatchedAction;
    ads.OnAdsClosed = request.onAdsClosedAction;
    ads.ShowRewardedAd(request.placementType);
}

// The request is taken by value because the doubled-cash case rewrites its actions before passing
// it on.
void Route(ecs::World& world, const core::GameData& data, core::AdsRewardedData request) {
    AdsHandler& ads = *data.ads;
    // This test precedes the placements, so during a tutorial or without a ready ad even the song
    // case leaves the results button as it was.
    if (TutorialRunning(data) || !ads.isRewardedReady) return RunIfSet(request.onAdsClosedAction);
    switch (request.placementType) {
    case AdsPlacementType::x2cash: {
        engine::Ref<PlayMenu> playMenu = data.ui->playMenu;
        if (!ads.IsEnabled()) {
            request.onAdsClosedAction = [playMenu] { playMenu->CashX2Free(); };
            return RunIfSet(request.onAdsClosedAction);
        }
        // The period starts when the ad closes, not while its reward screen is still up.
        auto earned = std::make_shared<bool>(false);
        // Both callbacks share the flag through the pointer, which keeps it alive after Route has
        // returned: watching sets it, closing reads it.
        request.onAdsWatchedAction = [earned] { *earned = true; };
        request.onAdsClosedAction = [playMenu, earned, closed = request.onAdsClosedAction] {
            if (*earned && playMenu) playMenu->CashX2();
            RunIfSet(closed);
        };
        // A doubled period already runs: nothing new starts.
        if (world.filter<ecs::Inc<core::Timer<core::X2Data>>>().empty()) return Show(ads, request);
        // No ad was shown, so the flag is still false: the wrapped action skips CashX2 and runs
        // just the request's own closed action.
        return RunIfSet(request.onAdsClosedAction);
    }
    case AdsPlacementType::song:
        // No ad here: only whether the results page offers its doubling.
        if (ads.IsEnabled() && !SongAdsCooling(world))
            data.ui->recMenu->ShowX2Button();
        else
            data.ui->recMenu->HideX2Button();
        return RunIfSet(request.onAdsClosedAction);
    default:
        if (ads.IsEnabled()) return Show(ads, request);
        return RunIfSet(request.onAdsClosedAction);
    }
}

} // namespace

void AdsRewardedSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    if (!restored_) RestoreDoubledCash(world, data);
    restored_ = true;
    auto& requests = world.pool<core::AdsRewardedData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::AdsRewardedData>>()) {
        Route(world, data, requests.get(e));
        requests.del(e);
    }
    RunDoubledCashSteps(world, data.config ? data.config->x2CashCooldown : 0);
    // Saved last, so that the save reflects this frame's requests and steps.
    SaveDoubledCash(world, data);
}

} // namespace game
