#pragma once
// The game's tuning: the numbers, names and pictures a designer sets and the logic only reads.
// Member initialisers are the values a new record carries. content/tuning.json holds the
// shipped values (tuning_loader.hpp reads it).

#include "core/enums.hpp"
#include "platform/engine.hpp"

#include <optional>
#include <string>
#include <vector>

namespace core {

// A sound by name; the frontend synthesises a clip for each name. Empty: no sound.
using AudioClip = std::string;

struct PlayerConfig {
    PlayerType playerType = PlayerType::none;
    engine::Sprite sprite;
    std::string playerName;
    float cost = 0;
    // Present only for the premium members: the song levels hiring one adds.
    std::optional<int> premiumLevelStep;
};

struct SongConfig {
    float time = 0;
    int cost = 0;
    int playersCost = 0;
    int fans = 0;
};

// The rooms the scene builder can make a venue of, from the smallest to the grandest.
inline constexpr const char* kVenueRooms[] = {"garage", "bar", "club", "hall", "stadium"};

// What tells the venues apart on the portrait stage; the scene builder makes the venue's
// model from it.
struct VenueLook {
    std::string room; // one of kVenueRooms; empty: by the venue's place in the list
    engine::Color background = engine::Color::rgb(0x1b1030);
    engine::Color floor = engine::Color::rgb(0x3a2a1a);
    engine::Color light = engine::Color::rgb(0xffe8a0);
    std::vector<engine::Sprite> decorations; // props along the back wall
};

struct LevelConfig {
    engine::Sprite preview;
    std::string levelName;
    engine::Template model; // made by the scene builder from `look`
    float cost = 0;
    int fansCost = 0;
    VenueLook look;
};

struct ItemConfig {
    std::string itemName = "Item";
    engine::Sprite preview;
    float cost = 500.0f;
    float value = 1.0f;
};

struct LocationItem {
    float value = 0;
    float cost = 0;
    int costLocationId = 0;
    std::string costLocationName;
    engine::Sprite preview;
    std::string itemName;
    engine::Template model;     // made by the scene builder from `modelSprite`
    engine::Sprite modelSprite; // the item as it stands on stage; empty: its preview
    // The buy effect is a particle system of the slot; this is the picture of its particles.
    engine::Sprite buyFX = "✨";
};

// World tours: setting out again from the first venue leaves a bonus of
// 1 + bonusPerDecade × log10(1 + fans / fansForNoBonus), the fans being all the finished tours
// earned. It multiplies fans per song and income from then on.
struct TourConfig {
    float bonusPerDecade = 0.5f;
    float fansForNoBonus = 1e6f;
};

struct Configuration {
    float playersDefaultAnimSpeed = 1.0f;
    float playersBoostAnimSpeed = 2.0f;
    int itemLevelMax = 20;
    int itemViewChangeLevel = 2;
    std::vector<PlayerConfig> players; // a member's at its PlayerType value, then the others
    int maxFansLevel_Crowd = 0;
    std::vector<int> crowdLevels;
    float cashStartCount = 500.0f;
    float cashLocationAddCoef = 2.0f;
    float cashLevelMultiplyer = 1.5f;
    std::vector<SongConfig> songs;
    engine::Template songLevelTemplate; // made by the scene builder
    float funsBaseFillingTime = 2.0f;
    float recordingBoostTime = 5.0f;
    float recSpeedLevelPercent = 5.0f;
    std::vector<LevelConfig> levelsConfigs;
    int funsTriggerCount = 0;
    float popularityMult = 0.1f;
    int adsInterval = 180;
    int adsExtraInterval = 30;
    int x2CashInterval = 120;
    // Seconds after a watched doubled period ends before the next can be taken.
    int x2CashCooldown = 0;
    int perSecAdsInterval = 30;
    // Seconds after a watched ad of the recording's (the stop, the doubled fans) before either
    // is offered again; 0: offered on every song.
    int songAdsCooldown = 0;
    // Seconds of income the cash offer pays for a watched ad (its button's `mult`).
    int cashAdsMult = 120;
    // A bonus box comes due a whole number of seconds in [bonusDelayMin, bonusDelayEnd) after
    // it is armed; the first one of a game `bonusFirstDelay` seconds after the start (or the
    // end of the tutorial).
    int bonusFirstDelay = 60;
    int bonusDelayMin = 60;
    int bonusDelayEnd = 120;
    // Earnings while away: after at least `awayMinMinutes` away, a returning player gets this
    // share of the income per second for the time away, counting at most `awayIncomeCapHours`.
    float awayIncomeShare = 0.25f;
    float awayIncomeCapHours = 2.0f;
    float awayMinMinutes = 5.0f;
    TourConfig tours;
    AudioClip mainBackgroundMusic;
    AudioClip clickSound;
    AudioClip boostSound;
    AudioClip recordingSound;
    AudioClip recordingFinishSound;
    AudioClip coinSound;
    AudioClip viewUpdateSound;
    AudioClip bonusBoxSound;
    float playersBoostMusicSpeed = 0.0f;
};

// One item of a member (an instrument or a style), one record per visual stage.
struct ItemListConfig {
    bool premiumItem = false; // a one-step item: exactly one stage
    std::vector<ItemConfig> itemConfigs;
};

// The item lists of one member object on stage.
struct MemberItems {
    std::vector<ItemListConfig> instrum;
    std::vector<ItemListConfig> style;
};

// One decoration slot of the venue, one record per visual stage.
struct DecorationSlot {
    std::vector<LocationItem> itemLevelConfigs;
    bool premiumItem = false; // a one-step item: exactly one stage
};

struct Tuning {
    Configuration config;
    // One per member object on stage, index = PlayerType value. `config.players` holds a record
    // per member at the same index, then the records of Wallpaper and Enviroment (no member).
    std::vector<MemberItems> members;
    std::vector<DecorationSlot> decorationSlots; // index = slot id
};

} // namespace core
