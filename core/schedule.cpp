/*
 * Lists the concrete systems of the init and update groups, in running order. Both functions have
 * the signature that SystemSchedule expects, so EcsStartup can call them through its pointers
 * without including the systems' headers. Order decides when work is seen: requests from early
 * systems reach later ones in the same frame, so moving a line can delay an effect by a frame. A
 * system added to the update group also shifts the positions listed above addUpdateSystems.
 */
#include "core/schedule.hpp"

#include "band/invite_player_init_system.hpp"
#include "band/invite_player_system.hpp"
#include "band/item_view_system.hpp"
#include "band/player_selection_system.hpp"
#include "band/upgrade_item_init_system.hpp"
#include "band/upgrade_item_system.hpp"
#include "band/upgrade_style_init_system.hpp"
#include "band/upgrade_style_system.hpp"
#include "core/components.hpp"
#include "core/destroy_system.hpp"
#include "core/timer_system.hpp"
#include "economy/cash_system.hpp"
#include "economy/crowd_system.hpp"
#include "economy/fans_update_system.hpp"
#include "economy/popularity_system.hpp"
#include "locations/game_load_system.hpp"
#include "locations/level_load_system.hpp"
#include "locations/location_items_init_system.hpp"
#include "locations/upgrade_location_system.hpp"
#include "locations/upgrade_location_view_system.hpp"
#include "rewards/ads_buttons_system.hpp"
#include "rewards/ads_enable_system.hpp"
#include "rewards/ads_init_system.hpp"
#include "rewards/ads_interstitial_system.hpp"
#include "rewards/ads_rewarded_system.hpp"
#include "rewards/bonus_timer_system.hpp"
#include "rewards/cash_ads_button_system.hpp"
#include "rewards/get_bonus_system.hpp"
#include "rewards/show_banner_system.hpp"
#include "songs/record_boost_system.hpp"
#include "songs/record_song_system.hpp"
#include "songs/relese_system.hpp"
#include "songs/results_page_system.hpp"
#include "songs/song_selection_init_system.hpp"
#include "songs/song_selection_system.hpp"
#include "tutorial/tutor_init_system.hpp"
#include "tutorial/tutor_system.hpp"
#include "ui/particles_system.hpp"
#include "ui/rotator_system.hpp"
#include "ui/ui_init_system.hpp"
#include "ui/update_buttons_system.hpp"

namespace core {

// Init group, in order: UIInitSystem, TutorInitSystem, GameLoadSystem, InvitePlayerInitSystem,
// UpgradeItemInitSystem, UpgradeStyleInitSystem, LocationItemsInitSystem,
// SongSelectionInitSystem, AdsInitSystem.
void addInitSystems(ecs::Systems& systems) {
    systems.add<game::UIInitSystem>();
    systems.add<game::TutorInitSystem>();
    // The six systems after this one start with whatever it has set up; the two before it run too
    // early for that.
    systems.add<game::GameLoadSystem>();
    systems.add<game::InvitePlayerInitSystem>();
    systems.add<game::UpgradeItemInitSystem>();
    systems.add<game::UpgradeStyleInitSystem>();
    systems.add<game::LocationItemsInitSystem>();
    systems.add<game::SongSelectionInitSystem>();
    systems.add<game::AdsInitSystem>();
}

// Update group, in order (position: system):
//  1 LevelLoadSystem          2 SongSelectionSystem      3 RecordSongSystem
//  4 RecordBoostSystem        5 ReleseSystem             6 ResultsPageSystem
//  7 TimerSystem<AddItemTag>  8 PlayerSelectionSystem    9 UpgradeItemSystem
// 10 UpgradeStyleSystem      11 UpgradeLocationSystem   12 AdsInterstitialSystem
// 13 InvitePlayerSystem      14 UpgradeItemViewSystem   15 UpgradeStyleViewSystem
// 16 UpgradeLocationViewSystem 17 UpdateButtonsSystem   18 PopularitySystem
// 19-28 TimerSystem<DestroyData, AddCashTag, LoadLocationTag, InterstitialTag, RewardedTag,
//       X2Data, X2FreeData, BonusTag, CashAdsTag, ShowBannerTag>
// 29 FansUpdateSystem        30 CrowdSystem             31 CashSystem (saves every 10 ticks)
// 32 DestroySystem           33 TutorSystem             34 AdsButtonsSystem
// 35 AdsEnableSystem         36 AdsRewardedSystem       37 CashAdsButtonSystem
// 38 BonusTimerSystem        39 GetBonusSystem          40 ShowBannerSystem
// 41 RotatorSystem           42 ParticlesSystem
void addUpdateSystems(ecs::Systems& systems) {
    // First in the frame, so a request from any other system in this group waits until the next
    // frame to be seen here.
    systems.add<game::LevelLoadSystem>();
    systems.add<game::SongSelectionSystem>();
    systems.add<game::RecordSongSystem>();
    systems.add<game::RecordBoostSystem>();
    systems.add<game::ReleseSystem>();
    systems.add<game::ResultsPageSystem>();
    // Kept apart from the other timers: an AddItemTag released here is visible to positions 8 to
    // 42 in the same frame. In the block further down it would miss the selection and upgrade
    // systems until the next one.
    systems.add<TimerSystem<AddItemTag>>();
    systems.add<game::PlayerSelectionSystem>();
    systems.add<game::UpgradeItemSystem>();
    systems.add<game::UpgradeStyleSystem>();
    systems.add<game::UpgradeLocationSystem>();
    systems.add<game::AdsInterstitialSystem>();
    systems.add<game::InvitePlayerSystem>();
    // The three view systems follow the three upgrade systems, so a request those leave behind is
    // seen in the same frame; placed ahead of them, the views would lag one frame.
    systems.add<game::UpgradeItemViewSystem>();
    systems.add<game::UpgradeStyleViewSystem>();
    systems.add<game::UpgradeLocationViewSystem>();
    systems.add<game::UpdateButtonsSystem>();
    systems.add<game::PopularitySystem>();
    // Released here, at position 19, a DestroyData reaches DestroySystem at 32 in the same frame.
    systems.add<TimerSystem<DestroyData>>();
    systems.add<TimerSystem<AddCashTag>>();
    // LevelLoadSystem has already run at position 1, so it can see a LoadLocationTag released here
    // only in the next frame.
    systems.add<TimerSystem<LoadLocationTag>>();
    systems.add<TimerSystem<InterstitialTag>>();
    // Released ahead of AdsRewardedSystem at 36, a RewardedTag is visible to it in the same frame,
    // whereas an InterstitialTag comes after AdsInterstitialSystem at 12 and waits for the next.
    systems.add<TimerSystem<RewardedTag>>();
    systems.add<TimerSystem<X2Data>>();
    systems.add<TimerSystem<X2FreeData>>();
    systems.add<TimerSystem<BonusTag>>();
    systems.add<TimerSystem<CashAdsTag>>();
    systems.add<TimerSystem<ShowBannerTag>>();
    systems.add<game::FansUpdateSystem>();
    systems.add<game::CrowdSystem>();
    systems.add<game::CashSystem>(10);
    // Destruction requests from positions 1 to 31 are carried out this frame; those from 33 to 42
    // wait for the next. The systems below must expect weak references to have turned null at this
    // point.
    systems.add<DestroySystem>();
    systems.add<game::TutorSystem>();
    systems.add<game::AdsButtonsSystem>();
    systems.add<game::AdsEnableSystem>();
    systems.add<game::AdsRewardedSystem>();
    systems.add<game::CashAdsButtonSystem>();
    systems.add<game::BonusTimerSystem>();
    systems.add<game::GetBonusSystem>();
    systems.add<game::ShowBannerSystem>();
    systems.add<game::RotatorSystem>();
    systems.add<game::ParticlesSystem>();
}

} // namespace core
