#pragma once
// Reads the tuning file (JSON). Every object is one record of tuning.hpp with its field names.
// A field left out takes the new record's value, except these, which must be given:
//   Tuning:         config, members
//   Configuration:  players, songs, levelsConfigs
//   PlayerConfig:   playerType (a PlayerType name), sprite, playerName, cost
//   SongConfig:     time, cost, playersCost, fans
//   LevelConfig:    preview, levelName, cost, fansCost
//   LocationItem:   value, cost, costLocationId, preview, itemName
//   ItemListConfig: itemConfigs;  DecorationSlot: itemLevelConfigs
// Optional everywhere else, also the look data (VenueLook, modelSprite, buyFX), except that
// with more venues than rooms every venue names its room (look.room). Colours are
// written "#rrggbb". Templates are not read: the scene builder makes them.
//
// The file is refused with a TuningError when it is not the game the logic can run:
// - the file is at most 1 MiB of text (no NUL byte), no list holds more than 1000 entries;
// - no number is negative or too large for its type, no float above 1e15; song `time` and
//   `funsBaseFillingTime` are above 0, they, `recordingBoostTime` and the ad intervals at most
//   10,000,000 seconds; `itemViewChangeLevel` and `itemLevelMax` are 1 to 1,000,000,
//   `premiumLevelStep` 1 to 100;
// - `players` holds 10 records in PlayerType order, and only premium members carry
//   `premiumLevelStep`; `songs` and `levelsConfigs` are not empty; `members` has one entry
//   per band member on stage (2 to 8), the first with a style item; the first song costs at
//   most `cashStartCount` and one star, and no song needs more stars than hiring gives;
// - every item list and slot has a stage, a premium one exactly one, and its last stage is
//   reached by level `itemLevelMax` at the latest; `costLocationId` names a location;
// - `awayIncomeShare` is at most 1, `awayIncomeCapHours` at most a year, `bonusDelayEnd` above
//   `bonusDelayMin`, `bonusFirstDelay` not below 0;
// - the instrument values of all regular members stay below 100% at their highest levels
//   (recordings get that much shorter; at 100% one would never end);
// - texts are at most 200 characters; no object repeats a field.

#include "core/tuning.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

// what() is "PATH:LINE:COLUMN: what", line and column of the offending token, 1-based, columns
// in characters; a file that cannot be read gives "PATH: cannot read the file".
class TuningError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Tuning loadTuning(const std::string& path);

// `nameForErrors` stands for the file in error messages.
Tuning parseTuning(std::string_view text, const std::string& nameForErrors);

} // namespace core
