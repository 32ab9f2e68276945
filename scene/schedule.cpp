/*
 * Fills the two lists of systems that the game runs, one for setup and one for the frames. The
 * frame list goes broadly from loading and song recording, through upgrades and the views that
 * show them, to timers, income, ads and effects. Nothing here links one system to another:
 * position alone decides whether a system reacts to another in the same frame or one frame later,
 * so moving a line changes timing without any compile error.
 */
#include "scene/schedule.hpp"

#include "band/invite_player_init_system.hpp"
#include "band/invite_player_system.hpp"
#include "band/item_view_system.hpp"
#include "band/player_selection_system.hpp"
#include "band/upgrade_item_init_system.hpp"
#include "band/upgrade_item_system.hpp"
#include "band/upgrade_style_init_system.hpp"
#include "band/upgrade_style_system.hpp"
#include "core/components/economy.hpp"
#include "core/components/locations.hpp"
#include "core/components/rewards.hpp"
#include "core/components/shop.hpp"
#include "core/destroy_system.hpp"
#include "core/timer_system.hpp"
#include "economy/away_income_system.hpp"
#include "economy/cash_system.hpp"
#include "economy/crowd_system.hpp"
#include "economy/fans_update_system.hpp"
#include "economy/popularity_system.hpp"
#include "locations/game_load_system.hpp"
#include "locations/level_load_system.hpp"
#include "locations/location_items_init_system.hpp"
#include "locations/upgrade_location_system.hpp"
#include "locations/upgrade_location_view_system.hpp"
#include "locations/world_tour_system.hpp"
#include "rewards/ads_buttons_system.hpp"
#include "rewards/ads_enable_system.hpp"
#include "rewards/ads_init_system.hpp"
#include "rewards/ads_interstitial_system.hpp"
#include "rewards/ads_rewarded_system.hpp"
#include "rewards/bonus_timer_system.hpp"
#include "rewards/cash_ads_button_system.hpp"
#include "rewards/get_bonus_system.hpp"
#include "rewards/show_banner_system.hpp"
#include "rewards/song_ads_system.hpp"
#include "songs/record_boost_system.hpp"
#include "songs/record_song_system.hpp"
#include "songs/relese_system.hpp"
#include "songs/results_page_system.hpp"
#include "songs/song_selection_init_system.hpp"
#include "songs/song_selection_system.hpp"
#include "tutorial/tutor_init_system.hpp"
#include "tutorial/tutor_system.hpp"
#include "ui/number_texts_system.hpp"
#include "ui/particles_system.hpp"
#include "ui/rotator_system.hpp"
#include "ui/ui_init_system.hpp"
#include "ui/update_buttons_system.hpp"

namespace game {

// The order of each group is a contract: a request added by a system is seen in the same frame
// by every later system and in the next frame by every earlier one.
void addInitSystems(ecs::Systems& systems) {
    systems.add<UIInitSystem>();
    systems.add<TutorInitSystem>();
    // Comes ahead of the band, venue, song and ad setup below, so those systems start from what
    // loading leaves behind; placed after them, it would load too late for their first and only
    // pass.
    systems.add<GameLoadSystem>();
    systems.add<InvitePlayerInitSystem>();
    systems.add<UpgradeItemInitSystem>();
    systems.add<UpgradeStyleInitSystem>();
    systems.add<LocationItemsInitSystem>();
    systems.add<SongSelectionInitSystem>();
    systems.add<AdsInitSystem>();
}

void addUpdateSystems(ecs::Systems& systems) {
    systems.add<NumberTextsSystem>();
    systems.add<LevelLoadSystem>();
    systems.add<WorldTourSystem>();
    systems.add<SongSelectionSystem>();
    systems.add<RecordSongSystem>();
    systems.add<RecordBoostSystem>();
    systems.add<ReleseSystem>();
    systems.add<ResultsPageSystem>();
    // Stands apart from the other timers: what it adds is seen by PlayerSelectionSystem and the
    // upgrade systems in the same frame. Down among the other timers it would reach them one frame
    // late.
    systems.add<core::TimerSystem<core::AddItemTag>>();
    systems.add<PlayerSelectionSystem>();
    systems.add<UpgradeItemSystem>();
    systems.add<UpgradeStyleSystem>();
    systems.add<UpgradeLocationSystem>();
    systems.add<AdsInterstitialSystem>();
    systems.add<InvitePlayerSystem>();
    // The three view systems follow the three upgrade systems, so a change made by an upgrade can
    // be shown in the frame it happens. Above them, the views would lag by a frame.
    systems.add<UpgradeItemViewSystem>();
    systems.add<UpgradeStyleViewSystem>();
    systems.add<UpgradeLocationViewSystem>();
    systems.add<UpdateButtonsSystem>();
    systems.add<PopularitySystem>();
    // What this timer adds is seen by DestroySystem further down in the same frame, while the
    // fans, crowd and cash systems between the two still run before anything is destroyed there.
    systems.add<core::TimerSystem<core::DestroyData>>();
    systems.add<core::TimerSystem<core::AddCashTag>>();
    // LevelLoadSystem stands near the top of the list, so what this timer adds reaches it only in
    // the next frame. The same holds for the interstitial timer below and AdsInterstitialSystem.
    systems.add<core::TimerSystem<core::LoadLocationTag>>();
    systems.add<core::TimerSystem<core::InterstitialTag>>();
    systems.add<core::TimerSystem<core::RewardedTag>>();
    systems.add<core::TimerSystem<core::X2Data>>();
    systems.add<core::TimerSystem<core::X2FreeData>>();
    systems.add<core::TimerSystem<core::BonusTag>>();
    systems.add<core::TimerSystem<core::CashAdsTag>>();
    systems.add<core::TimerSystem<core::SongAdsTag>>();
    systems.add<core::TimerSystem<core::ShowBannerTag>>();
    systems.add<FansUpdateSystem>();
    systems.add<CrowdSystem>();
    systems.add<CashSystem>(10);
    systems.add<core::DestroySystem>();
    systems.add<TutorSystem>();
    systems.add<AdsButtonsSystem>();
    systems.add<AdsEnableSystem>();
    systems.add<AdsRewardedSystem>();
    systems.add<CashAdsButtonSystem>();
    systems.add<SongAdsSystem>();
    systems.add<BonusTimerSystem>();
    systems.add<GetBonusSystem>();
    systems.add<ShowBannerSystem>();
    systems.add<RotatorSystem>();
    systems.add<ParticlesSystem>();
    // After CashSystem: the earnings while away need the first frame's income per second.
    systems.add<AwayIncomeSystem>();
}

} // namespace game
