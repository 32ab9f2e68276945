#pragma once
// Ads, the bonus box and what they reward.

#include "core/components/common.hpp"
#include "core/enums.hpp"

#include <string>

namespace core {

struct BonusData : iData {
    bool readyToGet = false;
    ObjectRef itemButton;
    int itemId = 0;
    int addLevel = 0;
    engine::Sprite preview;
    std::string name;
};

struct AdsVideoData : iData {
    AdsPlacementType placementType = AdsPlacementType::none;
    Callback onAdsWatchedAction;
};

struct AdsRewardedData : iData {
    AdsPlacementType placementType = AdsPlacementType::none;
    Callback onAdsWatchedAction;
    Callback onAdsClosedAction; // may be empty
};

struct AdsButtonsViewData : iData {
    AdsType adsType = AdsType::interstitial;
    bool isLoaded = false;
};

struct AdsEnableData : iData {
    bool isAdsPartEnabled = true;
    bool isAdsOtherEnabled = true;
};

struct BonusTag : iData {};
struct BonusOnTag : iData {};
struct AddBonusTag : iData {};
struct CashAdsTag : iData {};
// A watched ad of the recording's (its stop or the doubled fans) starts their cool-down.
struct SongAdWatchedTag : iData {};
// The end of that cool-down.
struct SongAdsTag : iData {};
struct InterstitialTag : iData {};
struct RewardedTag : iData {};
struct ShowBannerTag : iData {};

} // namespace core
