#pragma once
// Every component of the game's world: long-lived state, view records, interaction rows,
// requests and tags. Components are plain records; references to scene objects and controls
// are weak (they read as null once the object is gone).

#include "core/bounded.hpp"
#include "core/enums.hpp"
#include "platform/ecs.hpp"
#include "platform/engine.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {
class X2CashButton;
class ABMove;
class PlayerMenuState;
class PlayerButton;
class PlayerSetNode;
class ItemsList;
} // namespace game

namespace core {

using engine::Ref;
using ObjectRef = engine::Ref<engine::Object>;
using Callback = std::function<void()>;

// The empty marker shared by every component.
struct iData {};

// ---- long-lived state ----

struct PlayerData : iData {
    bool isActive = false;
    ObjectRef transform;
    Ref<engine::Animator> animator;
    Ref<engine::ParticleSystem> notesFx;
    // Stays none (-1) until filled in. Save keys are built from a member's number, so saving too
    // early would write under a key such as "stl-1".
    PlayerType playerType = PlayerType::none;
    // Services::LoadStyle pads a short saved array with level 0 and limits each level: {3} loaded
    // for three items, with a maximum of 3 or more, becomes {3, 0, 0}.
    std::vector<int> styleLevel;
    std::vector<int> instrumLevel;
    std::vector<Ref<game::ItemsList>> instrumView;
    std::vector<Ref<game::ItemsList>> styleView;
    Ref<engine::ParticleSystem> dollarFX;
};

struct RecordData : iData {
    float progressAdd = 0;
    float time = 0;
    float progress = 0;
    float boostProgress = 0;
    int songLevel = 0;
    bool isOnBoost = false;
    bool isOnStart = false;
    bool isOnRelese = false;
    bool isResumed = false; // restored after a restart: its price was paid before
    // Taps that may count now: refilled at a person's fastest pace, up to a short burst.
    float tapAllowance = 2;
};

struct ResultsPageData : iData {
    float progress = 0;
    float time = 0;
    Count newFansCount = 0;
    Count fansBase = 0;
};

struct X2Data : iData {
    bool isOnPouse = false;
    bool cooled = false; // the end of a cool-down, not of a period
};
// Empty, yet a type of its own: the schedule gives X2Data and X2FreeData a TimerSystem each, so
// their countdowns stay apart.
struct X2FreeData : iData {};

struct NextLocationButtonData : iData {
    bool IsActive = false;
};

struct BonusData : iData {
    bool readyToGet = false;
    ObjectRef itemButton;
    int itemType = 0; // 1 location item, 2 instrument, 3 style, 0 nothing chosen
    int itemId = 0;
    int addLevel = 0;
    int playerEntity = 0;
    engine::Sprite preview;
    std::string name;
};

struct ParticleData : iData {
    engine::Curve noiseCurve;
    engine::Curve scaleCurve;
    ObjectRef particle;
    float noiseValue = 0;
    float speedValue = 0;
    float t = 0;
    engine::Vec3 scale;
    // The start is a fixed point, while endPos refers weakly to an object, which can move or read
    // as null later on.
    engine::Vec3 startPos;
    ObjectRef endPos;
};

struct RotatorData : iData {
    ObjectRef transform;
    engine::Vec3 axis;
};

struct DestroyData : iData {
    // DestroySystem accepts a null reference here: it destroys nothing and still removes the
    // entity that carries the request.
    ObjectRef go;
    int entity = 0;
};

// A request of type T held back for `delay` seconds; without a component it is a plain
// countdown whose presence other systems test.
template <class T> struct Timer : iData {
    // A T that no TimerSystem in addUpdateSystems covers has no system there to count this down,
    // so a new delayed type needs its own entry.
    float delay = 0;
    // Held by value, so the request's data waits here with the timer, but a weak reference inside
    // it, such as DestroyData::go, can turn null before the delay is over.
    std::optional<T> component;
};

// ---- view records ----

struct PlayViewData : iData {
    Ref<engine::Text> cash;
    Ref<engine::Text> fans;
    Ref<engine::Text> cashByFan;
    Ref<engine::Text> popularity;
    Ref<engine::Image> progress;
    Ref<game::X2CashButton> x2;
    Ref<engine::Button> location;
    ObjectRef crowdParticle;
};

struct RecordViewData : iData {
    ObjectRef recPage;
    float speedPercCoef = 0;
    Ref<engine::Slider> recordBoostProgress;
    Ref<engine::Animation> boostAnimIcon;
    Ref<engine::Text> time;
    Ref<engine::Slider> recordProgress;
    Ref<game::ABMove> dynamicButton;
    ObjectRef recordButton;
    ObjectRef popUp;
    ObjectRef levelContent;
    ObjectRef resultsPage;
    Ref<engine::Text> playersFansResult;
    Ref<engine::Text> allFansResult;
    Count currentFans = 0;
    Count addFans = 0;
    Ref<engine::Text> popularResult;
    ObjectRef stars;
    Ref<engine::Text> playersCount;
    Ref<engine::Button> x2;
};

struct ShopViewData : iData {
    ObjectRef bandPage;
    ObjectRef bandContent;
    ObjectRef itemPage;
    ObjectRef instrumContent;
    ObjectRef stylePage;
    ObjectRef styleContent;
    ObjectRef locationPage;
    ObjectRef locationContent;
    std::vector<Ref<game::PlayerMenuState>> playerMenuStates;
};

// ---- interaction rows ----

struct InvitesInteractData : iData {
    Ref<game::PlayerButton> playerButton;
    ObjectRef holder;
    Ref<engine::Button> button;
    float cost = 0;
    int playersCost = 0;
    bool isPremium = false;
    int stars = 0;
    // The entry's price, drawn in `shortColor` while cash does not cover it.
    engine::Color plainColor;
    engine::Color shortColor;
};

struct PlrItemsInteractData : iData {
    ObjectRef holder;            // shown while cash does not cover the price
    Ref<engine::Text> shortfall; // says how much is missing then
    Ref<engine::Button> button;
    float cost = 0;
    int locationId = 0;
};

struct LocItemsInteractData : iData {
    Ref<engine::Text> locationName; // the venue a locked item needs, beside a padlock
    Ref<engine::Text> shortfall;    // how much cash is missing, in the item's venue
    ObjectRef cashBySec;
    int level = 0;
    ObjectRef holder;
    Ref<engine::Button> button;
    float cost = 0;
    int locationId = 0;
};

struct SongsInteractData : iData {
    ObjectRef holder;
    Ref<engine::Button> button;
    float cost = 0;
    int playersCost = 0;
    // The stars and cost cells, drawn in `shortColor` while the band lacks what they ask.
    Ref<engine::Text> stars;
    Ref<engine::Text> cash;
    engine::Color plainColor;
    engine::Color shortColor;
};

struct InstrumButtonsData : iData {
    Ref<game::PlayerSetNode> itemButton;
};
struct StyleButtonsData : iData {
    Ref<game::PlayerSetNode> itemButton;
};

// ---- requests with data ----

struct SelectPlayerData : iData {
    // The default is a real member, not none: a request left unfilled names GuitarPlayer.
    PlayerType playerType = PlayerType::GuitarPlayer;
    PlayerButtonState buttonState = PlayerButtonState::locked;
    bool IsPremium = false;
    int stars = 0;
};

struct InvitePlayerData : iData {
    PlayerType playerType = PlayerType::GuitarPlayer;
    float cost = 0;
};

struct UpgradeItemLevelData : iData {
    int addLevel = 0;
    bool isBonus = false;
};

// The iData base counts as the first element in brace initialisation, so button 3 for entity 7 is
// written AddInstrumData{{}, 3, 7}; without the inner braces it does not compile.
struct AddInstrumData : iData {
    int buttonId = 0;
    int playerEntity = 0;
};
struct AddStyleData : iData {
    int buttonId = 0;
    int playerEntity = 0;
};
struct locationItemButtonsData : iData {
    int itemButton = 0;
};

struct UpdatePopData : iData {
    float points = 0;
};

struct StepData : iData {
    int step = 0;
};

struct AdsVideoData : iData {
    AdsPlacementType placementType = AdsPlacementType::none;
    // Empty by default, and calling an empty std::function throws std::bad_function_call, so a
    // reader has to test it or rely on the sender having set it.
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
    // Both switches start at true, so a row made to turn one of them off still carries true for
    // the other.
    bool isAdsPartEnabled = true;
    bool isAdsOtherEnabled = true;
};

// ---- tags ----

struct ActiveTag : iData {};
struct ReadyTag : iData {};
struct AddCashTag : iData {};
struct UpdateCashTag : iData {};
struct UpdateFunTag : iData {};
struct UpdateButtonsTag : iData {};
struct SelectableTag : iData {};
struct StartBoostTag : iData {};
struct BoostTag : iData {};
struct EndBoostTag : iData {};
struct RecStopTag : iData {};
struct X2FansTag : iData {};
struct AddItemTag : iData {
    bool isShop = false;
};
struct ShoppingTag : iData {};
struct PremiumPlayerTag : iData {};
struct CloseShopTag : iData {};
struct UpdateLocItemsValuesTag : iData {};
struct NextLocationMenuTag : iData {};
struct ReadyLocationTag : iData {};
struct LoadLocationTag : iData {};
struct BonusTag : iData {};
struct BonusOnTag : iData {};
struct AddBonusTag : iData {};
struct CashAdsTag : iData {};
struct InterstitialTag : iData {};
struct RewardedTag : iData {};
struct ShowBannerTag : iData {};
// The player chose another way of writing numbers: the texts that show one in the style
// before are written anew.
struct NumberStyleChangedData : iData {
    NumberStyle before = NumberStyle::thousands;
};

// The game started after the player was away this long: the earnings are worked out once the
// income per second is known (AwayIncomeSystem).
struct AwayIncomeData : iData {
    float seconds = 0;
};

} // namespace core
