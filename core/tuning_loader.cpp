/*
 * Turns the text of a JSON tuning file into a checked Tuning, or throws a TuningError that gives
 * line and column. The text passes the syntax, depth and duplicate checks before a JSON tree is
 * built. Loader then walks the tree through read overloads chosen by the type of the output, and
 * Fields handles the named members of one object and refuses leftovers. A Place travels with each
 * value so that a failed check can point at it. The config record has to be read before the
 * members and decoration slots, because their checks use it through a shared pointer.
 */
#include "core/tuning_loader.hpp"

#include "core/bounded.hpp"
#include "platform/input_file.hpp"
#include "platform/json/json_positions.hpp"
#include "platform/printable.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

namespace core {
using platform::findJsonSyntaxError;
using platform::InputFileError;
using platform::JsonPositions;
using platform::kQuotedCharacters;
using platform::positionAt;
using platform::printable;
using platform::readInputFile;
using platform::TextPosition;

namespace {

using Json = nlohmann::json;
using Pointer = Json::json_pointer;

// Counted in characters by characterCount, not in bytes, so a text of 200 two-byte letters still
// fits.
constexpr std::size_t kMaxTextLength = 200;
// Every amount the tuning names stays below this: a price far beyond anything a player earns
// in a first run, yet exact enough in a float for the rules that compare with it.
constexpr float kMostTuned = 1e15f;
// The longest absence that earnings while away may count.
constexpr float kLongestAwayHours = 8760;
// The tuning's `players` records: one per member in roster order, then the other kinds.
constexpr std::size_t kPlayerRecords = kRoster.size() + kOtherKinds.size();
// The stage holds a spot for each band member, Wallpaper and Enviroment are none; the first
// run's tutorial invites the second member.
constexpr std::size_t kFewestMembers = 2;
constexpr auto kMostMembers = static_cast<std::size_t>(kBandMembers);
// The shipped file is about 20 KB; no list of the game needs more than a few dozen entries.
constexpr std::size_t kMostBytes = 1 << 20;
constexpr std::size_t kMostListElements = 1000;
// Levels stay far from the end of an int, so that level arithmetic never overflows.
constexpr int kMostItemLevel = 1'000'000;
// Also bounds the star sum in checkMembers: even if each of kMostMembers entries contributed this
// much, the int total would stay small.
constexpr int kMostPremiumLevelStep = 100;
// The records nest 6 deep; far deeper input is refused before it is indexed or built.
constexpr std::size_t kMaxDepth = 16;

// Where a value sits and how a message names it.
struct Place {
    // Path from the root of the document, such as /config/songs/2/cost. It is used to look up the
    // line and column, while `subject` names just the last step.
    Pointer at;
    std::string subject; // `field "cost"`, `element 2 of "songs"`
};

// Extends the path by one name. The subject leaves out the enclosing record, since the reported
// position already tells which one is meant.
Place fieldOf(const Place& record, std::string_view name) {
    return {record.at / std::string(name), fmt::format("field \"{}\"", name)};
}

// `index` counts from 0, in the path and in the message alike. The list's name is the last step of
// its path, so `list` must not be the root, whose empty path has no last step.
Place elementOf(const Place& list, std::size_t index) {
    return {list.at / index, fmt::format("element {} of \"{}\"", index, list.at.back())};
}

// The kind of the `players` record at `index`.
PlayerType recordKind(std::size_t index) {
    // Indices run through kRoster first and then through kOtherKinds: index kRoster.size() gives
    // kOtherKinds[0]. The caller must keep `index` below kPlayerRecords, as nothing here checks
    // it.
    return index < kRoster.size() ? kRoster[index].type : kOtherKinds[index - kRoster.size()];
}

// Records past the roster are never premium; the size test comes first so that kRoster is not
// indexed beyond its end.
bool isPremiumRecord(std::size_t index) {
    return index < kRoster.size() && kRoster[index].premium;
}

// "PremiumChar01 and PremiumChar02".
std::string premiumMemberNames() {
    std::vector<std::string_view> names;
    for (const MemberKind& kind : kRoster)
        if (kind.premium) names.push_back(name(kind.type));
    std::string text;
    // The first name gets no separator, the last one " and ", those between a comma: three names
    // read "A, B and C", a single name stands alone.
    for (std::size_t n = 0; n < names.size(); ++n)
        text += fmt::format("{}{}", n == 0 ? "" : n + 1 == names.size() ? " and " : ", ", names[n]);
    return text;
}

// Counts the UTF-8 bytes that start a character. Continuation bytes have the form 10xxxxxx, so
// masking with 0xC0 leaves 0x80 and they are skipped: the two bytes C3 A9 count as one character.
std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Declared ahead because Loader::checkRanges takes a Fields, while Fields in turn calls into
// Loader and so is defined after it.
class Fields;

// Each read overload checks the JSON type and limits of one value and throws on the first
// violation, so a record is either filled completely or abandoned with the exception. To support a
// new record type, add an overload; the list template then reads vectors of it as well.
class Loader {
public:
    Loader(const std::string& file, const JsonPositions& positions)
        : file_(file), positions_(positions) {}

    [[noreturn]] void fail(TextPosition at, std::string_view what) const {
        throw TuningError(fmt::format("{}:{}:{}: {}", file_, at.line, at.column, what));
    }
    [[noreturn]] void failAt(const Place& place, std::string_view what) const {
        fail(positions_.value(place.at), fmt::format("{} {}", place.subject, what));
    }
    // `what` is an ordinary argument, so callers build the message even when `ok` is true.
    // Anything used in the message must therefore be valid on the successful path too, for example
    // an index into a table.
    void check(bool ok, const Place& place, std::string_view what) const {
        if (!ok) failAt(place, what);
    }
    const JsonPositions& positions() const { return positions_; }

    void read(const Json& v, const Place& p, float& out) const {
        check(v.is_number(), p, "must be a number");
        const double value = v.get<double>();
        // Comes before the casts to float below, which are only defined for values within float's
        // range. So 1e39 is refused here, while 1e20 gets past this line and fails the kMostTuned
        // check.
        check(std::abs(value) <= std::numeric_limits<float>::max(), p, "must be a finite number");
        check(value >= 0, p, "must not be negative");
        check(static_cast<float>(value) <= kMostTuned, p,
              fmt::format("is above {:g}, more than the game counts with", kMostTuned));
        out = static_cast<float>(value);
    }

    void read(const Json& v, const Place& p, int& out) const {
        check(v.is_number(), p, "must be a whole number");
        constexpr double lowest = std::numeric_limits<int>::min();
        constexpr double highest = std::numeric_limits<int>::max();
        // Brings the three ways the JSON library stores a number to a double, so that one set of
        // checks serves them all. Integers above 2^53 may be rounded, but they remain far outside
        // the range of an int and are still refused.
        const double value = v.is_number_unsigned()  ? static_cast<double>(v.get<std::uint64_t>())
                             : v.is_number_integer() ? static_cast<double>(v.get<std::int64_t>())
                                                     : v.get<double>();
        // Judges the value and not its spelling: 3.0 is accepted as 3, while 3.5 is refused.
        check(std::trunc(value) == value, p, "must be a whole number");
        // The cast to int at the end is only defined inside these bounds. A value such as -5
        // passes here and gets the more exact message of the next check.
        check(value >= lowest && value <= highest, p, "is out of range");
        check(value >= 0, p, "must not be negative");
        out = static_cast<int>(value);
    }

    void read(const Json& v, const Place& p, bool& out) const {
        check(v.is_boolean(), p, "must be true or false");
        out = v.get<bool>();
    }

    void read(const Json& v, const Place& p, std::string& out) const {
        check(v.is_string(), p, "must be a text");
        out = v.get<std::string>();
        check(characterCount(out) <= kMaxTextLength, p,
              fmt::format("is longer than {} characters", kMaxTextLength));
    }

    void read(const Json& v, const Place& p, engine::Color& out) const {
        std::string text;
        read(v, p, text);
        std::uint32_t rgb = 0;
        const char* digits = text.data() + 1;
        const char* end = text.data() + text.size();
        // The length is tested first, so text[0] and the six digits exist when they are looked at.
        // from_chars stops at the first character that is not a hex digit; comparing its end
        // pointer with `end` thus refuses "#12g456", where it stops at the g, and accepts
        // "#ff8000" as 0xff8000.
        const bool ok =
            text.size() == 7 && text[0] == '#' && std::from_chars(digits, end, rgb, 16).ptr == end;
        check(ok, p, "must be a colour like \"#1a2b3c\"");
        out = engine::Color::rgb(rgb);
    }

    void read(const Json& v, const Place& p, PlayerType& out) const {
        std::string text;
        read(v, p, text);
        // `none` is matched apart from the records searched below. In the `players` list it is
        // still subject to checkPlayers, which compares each record with the kind expected at its
        // index.
        if (name(PlayerType::none) == text) {
            out = PlayerType::none;
            return;
        }
        for (std::size_t index = 0; index < kPlayerRecords; ++index) {
            if (name(recordKind(index)) == text) {
                out = recordKind(index);
                return;
            }
        }
        failAt(p, "must name a member kind, like \"GuitarPlayer\"");
    }

    // Keeps the difference between a field that was given and one left out. checkPlayers and
    // checkInstrumentTotal rely on whether premiumLevelStep is present, not just on its number.
    void read(const Json& v, const Place& p, std::optional<int>& out) const {
        int value = 0;
        read(v, p, value);
        out = value;
    }

    template <class T> void read(const Json& v, const Place& p, std::vector<T>& out) const {
        check(v.is_array(), p, "must be a list");
        // Checked before `out` is resized, so an oversized list costs no allocation of records.
        check(
            v.size() <= kMostListElements, p,
            fmt::format("holds {} entries; a list holds at most {}", v.size(), kMostListElements));
        // A list in the file replaces whatever the record held before; nothing is merged. Each
        // element starts as a fresh T, which supplies the values of the fields the element leaves
        // out.
        out.assign(v.size(), T{});
        for (std::size_t i = 0; i < v.size(); ++i)
            read(v[i], elementOf(p, i), out[i]);
    }

    void read(const Json& v, const Place& p, PlayerConfig& out) const;
    void read(const Json& v, const Place& p, SongConfig& out) const;
    void read(const Json& v, const Place& p, VenueLook& out) const;
    void read(const Json& v, const Place& p, LevelConfig& out) const;
    void read(const Json& v, const Place& p, ItemConfig& out) const;
    void read(const Json& v, const Place& p, LocationItem& out) const;
    void read(const Json& v, const Place& p, TourConfig& out) const;
    void read(const Json& v, const Place& p, Configuration& out) const;
    void read(const Json& v, const Place& p, ItemListConfig& out) const;
    void read(const Json& v, const Place& p, MemberItems& out) const;
    void read(const Json& v, const Place& p, DecorationSlot& out) const;
    // The one read overload that is not const, because it sets config_ for the checks of the
    // nested records.
    void read(const Json& v, const Place& p, Tuning& out);

private:
    void checkPlayers(const Place& players, const std::vector<PlayerConfig>& records) const;
    void checkStages(const Place& stages, std::size_t count, bool premium) const;
    void checkInstrumentTotal(const Place& members, const std::vector<MemberItems>& items) const;
    void checkRanges(const Fields& f, const Configuration& config) const;
    void checkMembers(const Place& members, const Tuning& tuning) const;

    // Both references belong to the caller, so the file name and the positions must outlive the
    // loader.
    const std::string& file_;
    const JsonPositions& positions_;
    const Configuration* config_ = nullptr; // set once read
};

// Reads one object into a record; a member it was not asked for is an unknown field.
class Fields {
public:
    Fields(const Loader& loader, const Json& value, const Place& place, std::string_view record)
        : loader_(loader), value_(value), place_(place), record_(record) {
        // Done in the constructor so that the lookups by name that follow work on an object.
        loader_.check(value.is_object(), place, "must be an object");
    }

    template <class T> void required(std::string_view name, T& out) {
        // A missing field has no position of its own, so the error points at the object that
        // should contain it and names the record type.
        if (!optional(name, out))
            loader_.fail(loader_.positions().value(place_.at),
                         fmt::format("{} is missing field \"{}\"", record_, name));
    }

    template <class T> bool optional(std::string_view name, T& out) {
        // Noted as known even when the object lacks it; rejectUnknown later compares the object's
        // names with this set.
        known_.insert(std::string(name));
        const auto found = value_.find(std::string(name));
        // Leaves `out` untouched, so the value it was initialised with stays in force as the
        // default.
        if (found == value_.end()) return false;
        loader_.read(*found, fieldOf(place_, name), out);
        return true;
    }

    Place place(std::string_view name) const { return fieldOf(place_, name); }

    // Call it after the last required or optional call of a record: a name not asked for by then
    // counts as unknown. This is what turns a misspelt optional field into an error instead of a
    // silently kept default. The position reported is that of the name, not of its value.
    void rejectUnknown() const {
        for (const auto& [name, member] : value_.items()) {
            if (!known_.contains(name))
                loader_.fail(loader_.positions().key(place_.at / name),
                             fmt::format("unknown field \"{}\" in {}",
                                         printable(name, kQuotedCharacters), record_));
        }
    }

private:
    const Loader& loader_;
    // Refers to the parsed tree without copying it, so a Fields must not outlive the JSON it
    // reads.
    const Json& value_;
    Place place_;
    std::string_view record_;
    std::set<std::string, std::less<>> known_;
};

void Loader::read(const Json& v, const Place& p, PlayerConfig& out) const {
    Fields f(*this, v, p, "PlayerConfig");
    f.required("playerType", out.playerType);
    f.required("sprite", out.sprite);
    f.required("playerName", out.playerName);
    f.required("cost", out.cost);
    f.optional("premiumLevelStep", out.premiumLevelStep);
    f.rejectUnknown();
    // An absent step counts as 1 and so passes both limits. Whether a record may carry a step at
    // all depends on its index, which is known only to checkPlayers.
    check(out.premiumLevelStep.value_or(1) >= 1, f.place("premiumLevelStep"), "must be at least 1");
    check(out.premiumLevelStep.value_or(1) <= kMostPremiumLevelStep, f.place("premiumLevelStep"),
          fmt::format("must be at most {}", kMostPremiumLevelStep));
}

void Loader::read(const Json& v, const Place& p, SongConfig& out) const {
    Fields f(*this, v, p, "SongConfig");
    f.required("time", out.time);
    f.required("cost", out.cost);
    f.required("playersCost", out.playersCost);
    f.required("fans", out.fans);
    f.rejectUnknown();
    check(out.time > 0, f.place("time"), "must be above 0");
    check(out.time <= kMostSeconds, f.place("time"),
          fmt::format("must be at most {}", kMostSeconds));
}

void Loader::read(const Json& v, const Place& p, VenueLook& out) const {
    Fields f(*this, v, p, "VenueLook");
    f.optional("room", out.room);
    // An empty name means that no room was chosen, which is accepted here. Whether that is enough
    // depends on the number of venues, so the Configuration overload decides it once the whole
    // list is read.
    if (!out.room.empty()) {
        bool known = false;
        for (const char* room : kVenueRooms)
            known = known || out.room == room;
        check(known, f.place("room"), "must be one of garage, bar, club, hall, stadium");
    }
    f.optional("background", out.background);
    f.optional("floor", out.floor);
    f.optional("light", out.light);
    f.optional("decorations", out.decorations);
    f.rejectUnknown();
}

void Loader::read(const Json& v, const Place& p, LevelConfig& out) const {
    Fields f(*this, v, p, "LevelConfig");
    f.required("preview", out.preview);
    f.required("levelName", out.levelName);
    f.required("cost", out.cost);
    f.required("fansCost", out.fansCost);
    f.optional("look", out.look);
    f.rejectUnknown();
}

void Loader::read(const Json& v, const Place& p, ItemConfig& out) const {
    Fields f(*this, v, p, "ItemConfig");
    f.optional("itemName", out.itemName);
    f.optional("preview", out.preview);
    f.optional("cost", out.cost);
    f.optional("value", out.value);
    f.rejectUnknown();
}

void Loader::read(const Json& v, const Place& p, LocationItem& out) const {
    Fields f(*this, v, p, "LocationItem");
    f.required("value", out.value);
    f.required("cost", out.cost);
    f.required("costLocationId", out.costLocationId);
    f.optional("costLocationName", out.costLocationName);
    f.required("preview", out.preview);
    f.required("itemName", out.itemName);
    f.optional("modelSprite", out.modelSprite);
    f.optional("buyFX", out.buyFX);
    f.rejectUnknown();
    // Needs config_ to be set already. The integer overload has refused negative ids, so the cast
    // below cannot wrap; with 3 locations the valid ids are 0, 1 and 2.
    const std::size_t locations = config_->levelsConfigs.size();
    check(static_cast<std::size_t>(out.costLocationId) < locations, f.place("costLocationId"),
          fmt::format("names no location: there are {}", locations));
}

void Loader::read(const Json& v, const Place& p, TourConfig& out) const {
    Fields f(*this, v, p, "TourConfig");
    f.required("bonusPerDecade", out.bonusPerDecade);
    f.required("fansForNoBonus", out.fansForNoBonus);
    f.rejectUnknown();
    // Without either a tour would leave no bonus, or divide by nothing.
    check(out.bonusPerDecade > 0, f.place("bonusPerDecade"), "must be above 0");
    check(out.fansForNoBonus > 0, f.place("fansForNoBonus"), "must be above 0");
}

// The checks follow after all fields are read, so they see given values and defaults together: a
// file that sets only bonusDelayEnd has it compared with the default bonusDelayMin.
void Loader::read(const Json& v, const Place& p, Configuration& out) const {
    Fields f(*this, v, p, "Configuration");
    f.optional("playersDefaultAnimSpeed", out.playersDefaultAnimSpeed);
    f.optional("playersBoostAnimSpeed", out.playersBoostAnimSpeed);
    f.optional("itemLevelMax", out.itemLevelMax);
    f.optional("itemViewChangeLevel", out.itemViewChangeLevel);
    f.required("players", out.players);
    f.optional("maxFansLevel_Crowd", out.maxFansLevel_Crowd);
    f.optional("crowdLevels", out.crowdLevels);
    f.optional("cashStartCount", out.cashStartCount);
    f.optional("cashLocationAddCoef", out.cashLocationAddCoef);
    f.optional("cashLevelMultiplyer", out.cashLevelMultiplyer);
    f.required("songs", out.songs);
    f.optional("funsBaseFillingTime", out.funsBaseFillingTime);
    f.optional("recordingBoostTime", out.recordingBoostTime);
    f.optional("recSpeedLevelPercent", out.recSpeedLevelPercent);
    f.required("levelsConfigs", out.levelsConfigs);
    f.optional("funsTriggerCount", out.funsTriggerCount);
    f.optional("popularityMult", out.popularityMult);
    f.optional("adsInterval", out.adsInterval);
    f.optional("adsExtraInterval", out.adsExtraInterval);
    f.optional("x2CashInterval", out.x2CashInterval);
    f.optional("x2CashCooldown", out.x2CashCooldown);
    f.optional("perSecAdsInterval", out.perSecAdsInterval);
    f.optional("songAdsCooldown", out.songAdsCooldown);
    f.optional("cashAdsMult", out.cashAdsMult);
    f.optional("bonusFirstDelay", out.bonusFirstDelay);
    f.optional("bonusDelayMin", out.bonusDelayMin);
    f.optional("bonusDelayEnd", out.bonusDelayEnd);
    f.optional("awayIncomeShare", out.awayIncomeShare);
    f.optional("awayIncomeCapHours", out.awayIncomeCapHours);
    f.optional("awayMinMinutes", out.awayMinMinutes);
    f.optional("tours", out.tours);
    f.optional("mainBackgroundMusic", out.mainBackgroundMusic);
    f.optional("clickSound", out.clickSound);
    f.optional("boostSound", out.boostSound);
    f.optional("recordingSound", out.recordingSound);
    f.optional("recordingFinishSound", out.recordingFinishSound);
    f.optional("coinSound", out.coinSound);
    f.optional("viewUpdateSound", out.viewUpdateSound);
    f.optional("bonusBoxSound", out.bonusBoxSound);
    f.optional("playersBoostMusicSpeed", out.playersBoostMusicSpeed);
    f.rejectUnknown();

    check(out.itemLevelMax >= 1, f.place("itemLevelMax"), "must be at least 1");
    // Later code depends on this lower limit: highestInstrumentValue divides by the value, and its
    // loop over the stages would not advance with 0.
    check(out.itemViewChangeLevel >= 1, f.place("itemViewChangeLevel"), "must be at least 1");
    check(out.funsBaseFillingTime > 0, f.place("funsBaseFillingTime"), "must be above 0");
    check(out.bonusFirstDelay >= 0, f.place("bonusFirstDelay"), "must be at least 0");
    // Equal values are refused as well, because the half-open interval would then hold no moment
    // at all.
    check(out.bonusDelayEnd > out.bonusDelayMin, f.place("bonusDelayEnd"),
          "must be above bonusDelayMin: a box is due within [bonusDelayMin, bonusDelayEnd)");
    check(out.awayIncomeShare <= 1, f.place("awayIncomeShare"),
          "must be at most 1 (a share of the income)");
    check(out.awayIncomeCapHours <= kLongestAwayHours, f.place("awayIncomeCapHours"),
          fmt::format("must be at most {} (a year)", kLongestAwayHours));
    checkPlayers(f.place("players"), out.players);
    check(!out.songs.empty(), f.place("songs"), "must hold at least one song");
    check(!out.levelsConfigs.empty(), f.place("levelsConfigs"), "must hold at least one location");
    // Beyond one venue per room, a venue that names no room would share another's look unasked.
    if (out.levelsConfigs.size() > std::size(kVenueRooms))
        for (std::size_t i = 0; i < out.levelsConfigs.size(); ++i)
            check(!out.levelsConfigs[i].look.room.empty(), elementOf(f.place("levelsConfigs"), i),
                  fmt::format("must name its room in \"look\": there are more venues than the {} "
                              "rooms, so none is chosen for it",
                              std::size(kVenueRooms)));
    // Has to come after the check that `songs` is not empty, because it looks at songs[0].
    checkRanges(f, out);
}

// Values the game cannot work with although each is a number of its type.
void Loader::checkRanges(const Fields& f, const Configuration& c) const {
    // The strings serve as both the path and the name in the message, so each must match the field
    // name used in the file.
    for (const auto& [name, level] : {std::pair{"itemLevelMax", c.itemLevelMax},
                                      {"itemViewChangeLevel", c.itemViewChangeLevel}})
        check(level <= kMostItemLevel, f.place(name),
              fmt::format("must be at most {}", kMostItemLevel));
    for (const auto& [name, seconds] :
         {std::pair{"adsInterval", static_cast<double>(c.adsInterval)},
          {"adsExtraInterval", static_cast<double>(c.adsExtraInterval)},
          {"x2CashInterval", static_cast<double>(c.x2CashInterval)},
          {"x2CashCooldown", static_cast<double>(c.x2CashCooldown)},
          {"perSecAdsInterval", static_cast<double>(c.perSecAdsInterval)},
          {"songAdsCooldown", static_cast<double>(c.songAdsCooldown)},
          {"funsBaseFillingTime", static_cast<double>(c.funsBaseFillingTime)},
          {"recordingBoostTime", static_cast<double>(c.recordingBoostTime)},
          {"bonusFirstDelay", static_cast<double>(c.bonusFirstDelay)},
          {"bonusDelayMin", static_cast<double>(c.bonusDelayMin)},
          {"bonusDelayEnd", static_cast<double>(c.bonusDelayEnd)}})
        check(seconds <= kMostSeconds, f.place(name),
              fmt::format("must be at most {} seconds", kMostSeconds));

    // The first run's tutorial records the first song with the starting cash and member.
    const Place first = elementOf(f.place("songs"), 0);
    check(c.songs[0].cost <= c.cashStartCount, fieldOf(first, "cost"),
          fmt::format("must be at most cashStartCount ({:g}): the first song is recorded with the "
                      "starting cash",
                      c.cashStartCount));
    // The first member counts as one star, so a playersCost of 2 would leave the first song out of
    // reach at the start.
    check(c.songs[0].playersCost <= 1, fieldOf(first, "playersCost"),
          "must be at most 1: the first song is recorded by the first member alone");
}

void Loader::read(const Json& v, const Place& p, ItemListConfig& out) const {
    Fields f(*this, v, p, "ItemListConfig");
    f.optional("premiumItem", out.premiumItem);
    f.required("itemConfigs", out.itemConfigs);
    f.rejectUnknown();
    // Runs while the members are being read, so config_ must already be set: the level limits come
    // from there.
    checkStages(f.place("itemConfigs"), out.itemConfigs.size(), out.premiumItem);
}

void Loader::read(const Json& v, const Place& p, MemberItems& out) const {
    Fields f(*this, v, p, "MemberItems");
    f.optional("instrum", out.instrum);
    f.optional("style", out.style);
    f.rejectUnknown();
}

void Loader::read(const Json& v, const Place& p, DecorationSlot& out) const {
    Fields f(*this, v, p, "DecorationSlot");
    f.required("itemLevelConfigs", out.itemLevelConfigs);
    f.optional("premiumItem", out.premiumItem);
    f.rejectUnknown();
    // The same stage rule as for item lists. The location items themselves were checked one by one
    // while the list was read.
    checkStages(f.place("itemLevelConfigs"), out.itemLevelConfigs.size(), out.premiumItem);
}

void Loader::read(const Json& v, const Place& p, Tuning& out) {
    Fields f(*this, v, p, "Tuning");
    // Fields are looked up by name, so the order in the file does not matter. The order of these
    // calls does: reading `members` and `decorationSlots` follows config_ in LocationItem and
    // checkStages, where it would still be null if they came first.
    f.required("config", out.config);
    config_ = &out.config; // what the item records are checked against
    f.required("members", out.members);
    f.optional("decorationSlots", out.decorationSlots);
    f.rejectUnknown();
    // Goes before checkInstrumentTotal, which uses each member's index to look into config.players
    // and depends on the count being limited here.
    checkMembers(f.place("members"), out);
    checkInstrumentTotal(f.place("members"), out.members);
}

void Loader::checkMembers(const Place& members, const Tuning& tuning) const {
    const std::size_t count = tuning.members.size();
    check(count >= kFewestMembers && count <= kMostMembers, members,
          fmt::format("must hold one entry per band member on stage, {} to {}", kFewestMembers,
                      kMostMembers));
    // Relies on the count check above, which guarantees that members[0] exists.
    check(!tuning.members[0].style.empty(), fieldOf(elementOf(members, 0), "style"),
          "must hold at least one item: the first run's tutorial upgrades it");

    // Stars are earned by hiring: one per regular member, a premium member's step.
    int stars = 0;
    // Members and `players` records share their index. A record without a step adds 1, so three
    // regular members and one with a step of 5 reach 8 stars; a song with playersCost 9 is then
    // refused.
    for (std::size_t kind = 0; kind < count; ++kind)
        stars += tuning.config.players[kind].premiumLevelStep.value_or(1);
    // The path is rebuilt from the root because `members` lies beside `config`, not inside it.
    // This way the error points at the song that asks too much.
    const Place songs = fieldOf(Place{Pointer("/config"), "config"}, "songs");
    for (std::size_t i = 0; i < tuning.config.songs.size(); ++i)
        check(tuning.config.songs[i].playersCost <= stars,
              fieldOf(elementOf(songs, i), "playersCost"),
              fmt::format("must be at most {}, the stars the band can reach", stars));
}

void Loader::checkPlayers(const Place& players, const std::vector<PlayerConfig>& records) const {
    // Must come first: recordKind is called below for every record, also for those that pass, and
    // has no entry for an index from kPlayerRecords on.
    check(records.size() == kPlayerRecords, players,
          fmt::format("must hold {} records, one per member kind", kPlayerRecords));
    for (std::size_t index = 0; index < records.size(); ++index) {
        const Place record = elementOf(players, index);
        check(records[index].playerType == recordKind(index), fieldOf(record, "playerType"),
              fmt::format("must be {} here: records go in PlayerType order",
                          name(recordKind(index))));
        check(!records[index].premiumLevelStep || isPremiumRecord(index),
              fieldOf(record, "premiumLevelStep"),
              "is only for the premium members " + premiumMemberNames());
    }
}

void Loader::checkStages(const Place& stages, std::size_t count, bool premium) const {
    // Also keeps `count - 1` below from wrapping around, as `count` is unsigned.
    check(count >= 1, stages, "must hold at least one stage");
    check(!premium || count == 1, stages, "must hold exactly one stage: the item is premium");
    // A new stage begins every itemViewChangeLevel levels, the first at level 0. With 4 stages and
    // a step of 25 the last begins at level 75, so an itemLevelMax of 75 is just enough and 74 is
    // refused.
    const auto lastStageLevel = static_cast<std::int64_t>(count - 1) * config_->itemViewChangeLevel;
    check(lastStageLevel <= config_->itemLevelMax, stages,
          fmt::format("has {} stages: the last one needs level {}, above itemLevelMax {}", count,
                      lastStageLevel, config_->itemLevelMax));
}

// An item's value at its best level: the stage after the level's own gives the value per level.
// Within a stage the value grows with the level, so each stage's last level is its highest.
double highestInstrumentValue(const ItemListConfig& item, int levelsPerStage) {
    const auto& stages = item.itemConfigs;
    if (item.premiumItem) return stages.front().value; // its one step, level 1
    const std::int64_t stageCount = static_cast<std::int64_t>(stages.size());
    // The level at which the last stage begins, and the highest one considered here. An ordinary
    // item with a single stage gets 0 and therefore adds nothing to the total.
    const std::int64_t lastLevel = (stageCount - 1) * levelsPerStage;
    double highest = 0;
    for (std::int64_t stage = 0; stage * levelsPerStage <= lastLevel; ++stage) {
        // With three stages of values 1, 3 and 1 and 10 levels per stage, lastLevel is 20. The
        // levels tried are 9, 19 and 20, with the values of stages 1, 2 and 2 counted from 0: 3 *
        // 9 = 27, 1 * 19 = 19 and 1 * 20 = 20. The result is 27, so looking at the last level
        // alone would miss the maximum.
        const std::int64_t level = std::min((stage + 1) * levelsPerStage - 1, lastLevel);
        const std::int64_t next = std::min(level / levelsPerStage + 1, stageCount - 1);
        highest =
            std::max(highest, static_cast<double>(stages[static_cast<std::size_t>(next)].value) *
                                  static_cast<double>(level));
    }
    return highest;
}

void Loader::checkInstrumentTotal(const Place& members,
                                  const std::vector<MemberItems>& items) const {
    double total = 0;
    for (std::size_t kind = 0; kind < items.size(); ++kind) {
        // Presence of the step marks a premium member, since checkPlayers has refused it on other
        // records.
        if (config_->players[kind].premiumLevelStep)
            continue; // premium members have no instrument page
        for (const ItemListConfig& item : items[kind].instrum)
            total += highestInstrumentValue(item, config_->itemViewChangeLevel);
    }
    // Each item counts with its own highest product, all added together. A total of exactly 100 is
    // refused too.
    check(total < 100, members,
          fmt::format("has instrument values adding up to {:g}%: recordings would never end; keep "
                      "them below 100%",
                      total));
}

} // namespace

Tuning parseTuning(std::string_view text, const std::string& nameForErrors) {
    // Runs before the library's parser, so syntax errors carry a line and column in the same form
    // as the other errors.
    if (const auto syntax = findJsonSyntaxError(text, true)) {
        const TextPosition at = positionAt(text, syntax->offset);
        throw TuningError(
            fmt::format("{}:{}:{}: {}", nameForErrors, at.line, at.column, syntax->what));
    }
    const JsonPositions positions(text, kMaxDepth);
    Loader loader(nameForErrors, positions);
    if (const auto& tooDeep = positions.tooDeep())
        loader.fail(*tooDeep, fmt::format("nested deeper than {} levels", kMaxDepth));
    // The JSON tree keeps one value per name, so a repeated field could no longer be noticed after
    // parsing. The index of positions still knows both.
    if (const auto& duplicate = positions.firstDuplicate())
        loader.fail(positions.key(*duplicate),
                    fmt::format("field \"{}\" appears twice",
                                printable(duplicate->back(), kQuotedCharacters)));

    Tuning tuning;
    // The empty pointer stands for the root. The parsed tree is a temporary that lives until this
    // call returns, which suffices because the texts and numbers are copied into `tuning`.
    loader.read(Json::parse(text), Place{Pointer(), "the file"}, tuning);
    return tuning;
}

Tuning loadTuning(const std::string& path) {
    try {
        // The path serves both to open the file and as its name in messages. Failures to read it
        // are rethrown below with their text unchanged, so a caller has to handle just TuningError
        // for both kinds of problem.
        return parseTuning(readInputFile(path, kMostBytes, "tuning file"), path);
    } catch (const InputFileError& e) {
        throw TuningError(e.what());
    }
}

} // namespace core
