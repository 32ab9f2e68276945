/*
 * Checks the loading of the game's tuning from JSON. The shipped file is loaded and tested for
 * rules that keep the game playable, such as rising song costs and a first song the starting cash
 * can pay for. The error tests break one thing at a time in a small complete game and compare the
 * whole message, position included. The last tests load that small game unbroken, or with one name
 * replaced, to pin down the defaults and the text limit.
 */
#include "core/tuning_loader.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace core {
namespace {

// A small complete game; each error case breaks one thing in it.
constexpr std::string_view kSmallGame = R"({"config": {
  "players": [
    {"playerType": "GuitarPlayer", "sprite": "🎸", "playerName": "Gus", "cost": 0},
    {"playerType": "PianoPlayer", "sprite": "🎹", "playerName": "Pia", "cost": 10},
    {"playerType": "DJMixerPlayer", "sprite": "🎧", "playerName": "Dee", "cost": 20},
    {"playerType": "DancerFirst", "sprite": "💃", "playerName": "Ann", "cost": 30},
    {"playerType": "DancerSecond", "sprite": "🕺", "playerName": "Bob", "cost": 40},
    {"playerType": "DancerThird", "sprite": "🤸", "playerName": "Cy", "cost": 50},
    {"playerType": "PremiumChar01", "sprite": "🤖", "playerName": "Bot", "cost": 60, "premiumLevelStep": 2},
    {"playerType": "PremiumChar02", "sprite": "👽", "playerName": "Zed", "cost": 70, "premiumLevelStep": 2},
    {"playerType": "Wallpaper", "sprite": "🧱", "playerName": "Wall", "cost": 0},
    {"playerType": "Enviroment", "sprite": "🌆", "playerName": "Env", "cost": 0}],
  "songs": [{"time": 10, "cost": 0, "playersCost": 1, "fans": 5}],
  "levelsConfigs": [{"preview": "🏠", "levelName": "Home", "cost": 0, "fansCost": 0}]},
 "members": [{"instrum": [{"itemConfigs": [{"cost": 5, "value": 2}, {"itemName": "Amp"}]}], "style": [{"itemConfigs": [{"cost": 4}]}]}, {}],
 "decorationSlots": [{"itemLevelConfigs": [{"value": 1, "cost": 5, "costLocationId": 0, "preview": "💡", "itemName": "Lamp"}]}]})";

// Turns the outcome into text, so one comparison covers both the error and its message. Only
// TuningError is caught; an exception of another type leaves the function and fails the test.
std::string errorOf(std::string_view text) {
    try {
        parseTuning(text, "game.json");
    } catch (const TuningError& error) {
        return error.what();
    }
    return "no error";
}

TEST(TuningContent, ShippedGameLoadsAndCanBePlayedFromTheStart) {
    // The macro must be a string literal, since it is joined with the file name at compile time.
    const Tuning tuning = loadTuning(RIFFHOUSE_CONTENT_DIR "/tuning.json");
    const Configuration& config = tuning.config;

    // An assertion rather than an expectation, because the lines below index into the list. The
    // same holds for the other size checks in this test.
    ASSERT_EQ(config.players.size(), 10u);
    EXPECT_EQ(config.players[1].playerName, "Mia");
    for (std::size_t kind = 0; kind < config.players.size(); ++kind)
        EXPECT_EQ(config.players[kind].premiumLevelStep.has_value(), kind == 6 || kind == 7);

    // A new game has the starting cash and one star (the first member): song 0 can be recorded.
    ASSERT_FALSE(config.songs.empty());
    EXPECT_LE(static_cast<float>(config.songs[0].cost), config.cashStartCount);
    EXPECT_LE(config.songs[0].playersCost, 1);
    // After a restart every hired member counts one star: the hardest song stays reachable.
    EXPECT_LE(config.songs.back().playersCost, static_cast<int>(tuning.members.size()));
    // Each song is compared with the one before it. Cost, fans and time must strictly rise, while
    // neighbouring songs may ask for the same number of players.
    for (std::size_t i = 1; i < config.songs.size(); ++i) {
        EXPECT_GT(config.songs[i].cost, config.songs[i - 1].cost) << "song " << i;
        EXPECT_GT(config.songs[i].fans, config.songs[i - 1].fans) << "song " << i;
        EXPECT_GT(config.songs[i].time, config.songs[i - 1].time) << "song " << i;
        EXPECT_GE(config.songs[i].playersCost, config.songs[i - 1].playersCost) << "song " << i;
    }

    ASSERT_EQ(config.levelsConfigs.size(), 5u);
    EXPECT_EQ(config.levelsConfigs[0].cost, 0.0f);
    EXPECT_EQ(config.levelsConfigs[0].fansCost, 0);
    // The fans are a move's one gate: no venue asks for cash.
    for (std::size_t i = 1; i < config.levelsConfigs.size(); ++i) {
        EXPECT_EQ(config.levelsConfigs[i].cost, 0.0f);
        // Venue 0 asks for no fans, so a strict rise from there also means that each later venue
        // asks for some.
        EXPECT_GT(config.levelsConfigs[i].fansCost, config.levelsConfigs[i - 1].fansCost);
    }
    EXPECT_EQ(config.crowdLevels.size(), 12u);
    // is_sorted accepts equal neighbours, so two crowd levels may share a value.
    EXPECT_TRUE(std::is_sorted(config.crowdLevels.begin(), config.crowdLevels.end()));

    ASSERT_EQ(tuning.members.size(), 8u);
    // Kinds 0 to 5 are the regular members, each with three instrument and three style items.
    // Kinds 6 and 7 are the premium ones and are not held to that number.
    for (std::size_t kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(tuning.members[kind].instrum.size(), 3u) << kind;
        EXPECT_EQ(tuning.members[kind].style.size(), 3u) << kind;
    }
    ASSERT_EQ(tuning.decorationSlots.size(), 8u);
    EXPECT_EQ(std::count_if(tuning.decorationSlots.begin(), tuning.decorationSlots.end(),
                            [](const DecorationSlot& slot) { return slot.premiumItem; }),
              1);
    // The last slot's first stage belongs to location 4, the last of the five venues.
    EXPECT_EQ(tuning.decorationSlots.back().itemLevelConfigs[0].costLocationId, 4);

    // Bonus boxes come while an item is below itemLevelMax and hold its next look: both agree
    // only when every regular item shows its last look at exactly that level.
    const auto lastLookLevel = [&](std::size_t looks) {
        // The first look shows from level 0 and each further one needs itemViewChangeLevel more
        // levels. With a step of 2 and a highest level of 20, an item needs 11 looks: (11 - 1) × 2
        // = 20. The subtraction needs at least one look, and the loader refuses items without
        // stages.
        return static_cast<int>(looks - 1) * config.itemViewChangeLevel;
    };
    for (std::size_t kind = 0; kind < tuning.members.size(); ++kind)
        for (const auto* lists : {&tuning.members[kind].instrum, &tuning.members[kind].style})
            for (const ItemListConfig& item : *lists) {
                // Premium items do not change looks on the way to itemLevelMax, so the rule is for
                // regular items only.
                if (item.premiumItem) continue;
                EXPECT_EQ(lastLookLevel(item.itemConfigs.size()), config.itemLevelMax)
                    << item.itemConfigs.back().itemName;
            }
    for (const DecorationSlot& slot : tuning.decorationSlots) {
        // A premium slot must hold exactly one stage, which would put its last look at level 0.
        if (slot.premiumItem) continue;
        EXPECT_EQ(lastLookLevel(slot.itemLevelConfigs.size()), config.itemLevelMax)
            << slot.itemLevelConfigs.back().itemName;
    }
}

// Five venues, one per room, and a sixth that names none.
std::string sixVenuesTheLastWithoutRoom() {
    // Collects the inside of a JSON list; the caller adds the brackets.
    std::string list;
    for (const char* room : {"garage", "bar", "club", "hall", "stadium"})
        list +=
            R"({"preview": "🏠", "levelName": "Home", "cost": 0, "fansCost": 0, "look": {"room": ")" +
            std::string(room) + R"("}}, )";
    // Each of the five venues above ends with a comma, so the sixth can follow directly and closes
    // the list without one.
    return list + R"({"preview": "🏟", "levelName": "Arena", "cost": 0, "fansCost": 0})";
}

// The positions follow one scheme. A wrong value is reported at its first character, an unknown or
// repeated field at its name, and a missing field at the opening brace of its object. For example,
// "fans" is missing from the song whose brace stands at 13:13, while a "time" of 0 is reported at
// 13:22, where the 0 stands. Changing the layout of kSmallGame therefore shifts the expected
// numbers.
TEST(TuningErrors, NameTheFileLineColumnAndWhatIsWrong) {
    // Each case replaces `from` with `to`; where a field is only added, `to` repeats the old text.
    // Some values sit just past a limit: 1e999 is too large for a double and fails as a number,
    // 1e39 fits a double but not a float, and 3000000000 exceeds a 32-bit int. With itemLevelMax
    // 1, two stages fail because the second look needs level (2 - 1) × 2 = 2.
    const struct Case {
        std::string from, to, expected;
    } cases[] = {
        // syntax
        {R"("cost": 10},)", R"("cost": 10})",
         "game.json:5:5: syntax error while parsing array - unexpected '{'; expected ']'"},
        {R"("fans": 5})", R"("fans": 1e999})", "game.json:13:63: number 1e999 is out of range"},
        {R"({"cost": 5, "value": 2})", R"({"cost": 5, "cost": 6, "value": 2})",
         R"(game.json:15:56: field "cost" appears twice)"},
        // types (columns count characters: line 4 has an emoji before the cost)
        {R"({"cost": 5,)", R"({"cost": "5",)", R"(game.json:15:53: field "cost" must be a number)"},
        {R"("cost": 10})", R"("cost": 1e39})",
         R"(game.json:4:79: field "cost" must be a finite number)"},
        {R"("fansCost": 0})", R"("fansCost": 2.5})",
         R"(game.json:14:82: field "fansCost" must be a whole number)"},
        {R"("costLocationId": 0)", R"("costLocationId": 3000000000)",
         R"(game.json:16:86: field "costLocationId" is out of range)"},
        {R"({"itemConfigs": [)", R"({"premiumItem": 1, "itemConfigs": [)",
         R"(game.json:15:43: field "premiumItem" must be true or false)"},
        {R"("songs": [{"time": 10, "cost": 0, "playersCost": 1, "fans": 5}])", R"("songs": {})",
         R"(game.json:13:12: field "songs" must be a list)"},
        {R"({"instrum": [{"itemConfigs": [{"cost": 5, "value": 2}, {"itemName": "Amp"}]}], "style": [{"itemConfigs": [{"cost": 4}]}]})",
         "3", R"(game.json:15:14: element 0 of "members" must be an object)"},
        {R"("fansCost": 0})", R"("fansCost": 0, "look": {"floor": "green"}})",
         R"(game.json:14:103: field "floor" must be a colour like "#1a2b3c")"},
        {R"("fansCost": 0})", R"("fansCost": 0, "look": {"room": "cave"}})",
         R"(game.json:14:102: field "room" must be one of garage, bar, club, hall, stadium)"},
        {R"("DancerFirst")", R"("Drummer")",
         R"(game.json:6:20: field "playerType" must name a member kind, like "GuitarPlayer")"},
        {R"("Gus")", '"' + std::string(201, 'a') + '"',
         R"(game.json:3:65: field "playerName" is longer than 200 characters)"},
        // unknown and missing fields
        {R"("itemName": "Lamp")", R"("itemName": "Lamp", "colour": 1)",
         R"(game.json:16:125: unknown field "colour" in LocationItem)"},
        {R"(, "fans": 5})", "}", R"(game.json:13:13: SongConfig is missing field "fans")"},
        // ranges
        {R"("cost": 10})", R"("cost": -10})",
         R"(game.json:4:79: field "cost" must not be negative)"},
        {R"("songs": [)", R"("crowdLevels": [0, -3], "songs": [)",
         R"(game.json:13:22: element 1 of "crowdLevels" must not be negative)"},
        {R"("songs": [)", R"("itemViewChangeLevel": 0, "songs": [)",
         R"(game.json:13:26: field "itemViewChangeLevel" must be at least 1)"},
        {R"("time": 10)", R"("time": 0)", R"(game.json:13:22: field "time" must be above 0)"},
        {R"("songs": [)", R"("awayIncomeShare": 1.5, "songs": [)",
         R"(game.json:13:22: field "awayIncomeShare" must be at most 1 (a share of the income))"},
        {R"("songs": [)", R"("awayIncomeCapHours": 9000, "songs": [)",
         R"(game.json:13:25: field "awayIncomeCapHours" must be at most 8760 (a year))"},
        {R"("songs": [)", R"("tours": {"bonusPerDecade": 0, "fansForNoBonus": 5}, "songs": [)",
         R"(game.json:13:31: field "bonusPerDecade" must be above 0)"},
        {R"("songs": [)", R"("tours": {"bonusPerDecade": 0.5, "fansForNoBonus": 0}, "songs": [)",
         R"(game.json:13:54: field "fansForNoBonus" must be above 0)"},
        {R"("songs": [)", R"("tours": {"bonusPerDecade": 0.5}, "songs": [)",
         R"(game.json:13:12: TourConfig is missing field "fansForNoBonus")"},
        // the game's own rules
        {R"([{"preview": "🏠", "levelName": "Home", "cost": 0, "fansCost": 0}])", "[]",
         R"(game.json:14:20: field "levelsConfigs" must hold at least one location)"},
        {R"([{"preview": "🏠", "levelName": "Home", "cost": 0, "fansCost": 0}])",
         "[" + sixVenuesTheLastWithoutRoom() + "]",
         R"(game.json:14:480: element 5 of "levelsConfigs" must name its room in "look": there are more venues than the 5 rooms, so none is chosen for it)"},
        {R"(},
    {"playerType": "Enviroment", "sprite": "🌆", "playerName": "Env", "cost": 0}])",
         "}]", R"(game.json:2:14: field "players" must hold 10 records, one per member kind)"},
        {R"("DancerFirst")", R"("DancerSecond")",
         R"(game.json:6:20: field "playerType" must be DancerFirst here: records go in PlayerType order)"},
        {R"("playerName": "Gus", "cost": 0})",
         R"("playerName": "Gus", "cost": 0, "premiumLevelStep": 1})",
         R"(game.json:3:103: field "premiumLevelStep" is only for the premium members PremiumChar01 and PremiumChar02)"},
        {R"("costLocationId": 0)", R"("costLocationId": 1)",
         R"(game.json:16:86: field "costLocationId" names no location: there are 1)"},
        {R"([{"itemLevelConfigs": [)",
         R"([{"premiumItem": true, "itemLevelConfigs": [{"value": 1, "cost": 5, "costLocationId": 0, "preview": "🔦", "itemName": "Torch"}, )",
         R"(game.json:16:64: field "itemLevelConfigs" must hold exactly one stage: the item is premium)"},
        {R"([{"cost": 5, "value": 2}, {"itemName": "Amp"}])", "[]",
         R"(game.json:15:43: field "itemConfigs" must hold at least one stage)"},
        {R"("songs": [)", R"("itemLevelMax": 1, "songs": [)",
         R"(game.json:15:43: field "itemConfigs" has 2 stages: the last one needs level 2, above itemLevelMax 1)"},
        {R"({"itemName": "Amp"})", R"({"itemName": "Amp", "value": 50})",
         R"(game.json:15:13: field "members" has instrument values adding up to 100%: recordings would never end; keep them below 100%)"},
    };
    // The unbroken game must load first; otherwise a case could report a mistake of kSmallGame and
    // not its own.
    ASSERT_EQ(errorOf(kSmallGame), "no error");
    for (const Case& c : cases) {
        // A fresh copy for each case, so the changes do not add up.
        std::string text(kSmallGame);
        // Only the first match is replaced. A text that occurs several times, such as an
        // empty-named stage's fields, has to be picked with this in mind.
        const std::size_t at = text.find(c.from);
        // Stops when kSmallGame no longer contains the text, since replace() would throw
        // std::out_of_range for a position of npos.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        EXPECT_EQ(errorOf(text), c.expected) << "with " << c.to;
    }
}

TEST(TuningErrors, WholeFileProblems) {
    EXPECT_EQ(errorOf(""), "game.json:1:1: syntax error while parsing value - unexpected end of "
                           "input; expected '[', '{', or a literal");
    // The text is 11 characters long, so the missing value is reported at column 12, just past its
    // end.
    EXPECT_EQ(errorOf("{\"config\": "), "game.json:1:12: syntax error while parsing value - "
                                        "unexpected end of input; expected '[', '{', or a literal");
    EXPECT_EQ(errorOf("[]"), "game.json:1:1: the file must be an object");
    // The object is level 1 and the first bracket, at column 12, is level 2. The sixteenth bracket
    // opens level 17, one too many, and stands at column 12 + 15 = 27.
    const std::string deep = "{\"config\": " + std::string(20, '[') + std::string(20, ']') + "}";
    EXPECT_EQ(errorOf(deep), "game.json:1:27: nested deeper than 16 levels");
    EXPECT_EQ(errorOf("{\"members\": []}"), "game.json:1:1: Tuning is missing field \"config\"");

    const std::string missing = "/nonexistent/tuning.json";
    try {
        loadTuning(missing);
        // Reached only if loadTuning returns; without it a load that throws nothing would pass
        // unnoticed.
        ADD_FAILURE() << "loaded a missing file";
    } catch (const TuningError& error) {
        // Nothing was read, so the message has the path but no line or column.
        EXPECT_EQ(std::string(error.what()), missing + ": cannot read the file");
    }
}

TEST(TuningDefaults, LeftOutFieldsTakeTheNewRecordsValues) {
    const Tuning tuning = parseTuning(kSmallGame, "game.json");
    const Configuration& config = tuning.config;
    // kSmallGame gives none of the plain settings checked from here on, so these numbers come from
    // the record itself. Changing a default there means changing it here.
    EXPECT_EQ(config.itemLevelMax, 20);
    EXPECT_EQ(config.itemViewChangeLevel, 2);
    EXPECT_EQ(config.cashStartCount, 500.0f);
    EXPECT_EQ(config.cashLocationAddCoef, 2.0f);
    EXPECT_EQ(config.cashLevelMultiplyer, 1.5f);
    EXPECT_EQ(config.funsBaseFillingTime, 2.0f);
    EXPECT_EQ(config.adsInterval, 180);
    EXPECT_EQ(config.x2CashInterval, 120);
    EXPECT_EQ(config.playersBoostMusicSpeed, 0.0f);
    EXPECT_TRUE(config.crowdLevels.empty());
    EXPECT_EQ(config.mainBackgroundMusic, "");
    // An absent step stays an empty optional, distinct from any number; player 6 has the 2 from
    // the text.
    EXPECT_EQ(config.players[0].premiumLevelStep, std::nullopt);
    EXPECT_EQ(config.players[6].premiumLevelStep, 2);
    EXPECT_EQ(config.levelsConfigs[0].look.background, VenueLook{}.background);

    // The two stages leave out different fields: the first has cost and value but no name, the
    // second only a name. The second gets 500 and 1 and not the 5 and 2 of its neighbour, so a
    // stage takes defaults and inherits nothing from the one before.
    const std::vector<ItemConfig>& stages = tuning.members[0].instrum[0].itemConfigs;
    EXPECT_EQ(stages[0].itemName, "Item");
    EXPECT_EQ(stages[0].cost, 5.0f);
    EXPECT_EQ(stages[1].itemName, "Amp");
    EXPECT_EQ(stages[1].cost, 500.0f);
    EXPECT_EQ(stages[1].value, 1.0f);
    EXPECT_FALSE(tuning.members[0].instrum[0].premiumItem);
    // Member 1 is written as {}, which is accepted and gives empty lists.
    EXPECT_TRUE(tuning.members[1].style.empty());

    // The lamp names its five basic fields; the others fall back to empty text, except buyFX,
    // which has a symbol of its own.
    const LocationItem& lamp = tuning.decorationSlots[0].itemLevelConfigs[0];
    EXPECT_EQ(lamp.itemName, "Lamp");
    EXPECT_EQ(lamp.costLocationName, "");
    EXPECT_EQ(lamp.modelSprite, "");
    EXPECT_EQ(lamp.buyFX, "✨");
}

TEST(TuningDefaults, TextLimitCountsCharactersNotBytes) {
    std::string text(kSmallGame);
    // Each accented letter takes two bytes in UTF-8, so the name is 400 bytes long but exactly 200
    // characters, the longest allowed. The error cases above cover 201.
    const std::string twoHundredAccents = [] {
        std::string s;
        for (int i = 0; i < 200; ++i)
            s += "é";
        return s;
    }();
    // The 5 covers Gus with both quotes, so the new name has to bring its own.
    text.replace(text.find("\"Gus\""), 5, '"' + twoHundredAccents + '"');
    EXPECT_EQ(parseTuning(text, "game.json").config.players[0].playerName, twoHundredAccents);
}

} // namespace
} // namespace core
