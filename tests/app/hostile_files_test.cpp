// Broken, hostile or unusable input files through the real program: each gets one clear message
// naming the file and the place, the program exits 2 where it cannot go on, and nothing the
// player had is lost (a save the game cannot use is kept, never overwritten).

#include "platform/sqlite/sqlite_save_store.hpp"
#include "tests/app/child_process.hpp"
#include "tests/app/progress_dump.hpp"
#include "tests/support/temp_dir.hpp"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::ChildLimits;
using testing_support::Finished;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// Cases start from the tuning that ships and break one place in it, so the text they search for
// must stay in step with that file.
const std::string kShippedTuning = std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json";

// The lines a run printed to stderr.
std::vector<std::string> lines(const std::string& text) {
    // "a\nb\n" and "a\nb" both give two lines: a final line end adds no empty one, while an empty
    // line in the middle is kept and counted.
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // Without a further line end the length computed here is huge, and substr cuts it to what
        // is left of the text.
        found.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return found;
}

// Returns a result with the text in it rather than a bool, so a failed EXPECT_TRUE shows what the
// program really printed.
testing::AssertionResult contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << part << "\" is not in: " << text;
}

// The last `dump` the run printed.
testing_support::Progress lastDump(const Finished& run) {
    const std::vector<testing_support::Progress> dumps = testing_support::dumpsIn(run.out);
    // A run that printed no dump gives an empty Progress, and the caller's checks then fail on its
    // values instead of on an access to an empty list.
    return dumps.empty() ? testing_support::Progress{} : dumps.back();
}

// Lists the damaged saves that were moved aside in a folder. The -wal and -shm files that SQLite
// puts beside a database are passed over, so one kept save counts once even when its companions
// were moved along with it.
std::vector<fs::path> keptAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

// Changes a save behind the game's back, through SQLite itself. An ASSERT that fails here ends
// this helper and not the test that called it.
void runSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    // Closed before returning, so that the program started next finds the save free.
    sqlite3_close(db);
}

// The base of the suites here: a new folder for each test, a save path in it and a way to run the
// program on a script. The folder is declared before the path because members are initialised in
// that order and the path is built from it.
struct HostileFiles : testing::Test {
    TempDir dir;
    fs::path save = dir / "save.db";
    // A member rather than a constant, because the read-only test replaces it with a copy of the
    // program.
    std::string binary = RIFFHOUSE_BINARY;

    Finished run(const std::string& script, std::vector<std::string> extra = {},
                 const ChildLimits& limits = {}) {
        // The script is always play.script and is overwritten by the next run, which lets messages
        // be compared with a fixed path.
        writeFile(dir / "play.script", script);
        std::vector<std::string> args{binary,        "--headless", "--save",
                                      save.string(), "--script",   (dir / "play.script").string()};
        // Extra arguments go last. They cannot be used to give another script, since --script is
        // already among the arguments.
        args.insert(args.end(), extra.begin(), extra.end());
        return testing_support::runChild(args, limits);
    }

    // A save with some progress, written by the game's own store.
    void savedProgress() {
        // The store lives until the end of this function. It must be gone before the program
        // starts, as an open store makes the program refuse the save.
        auto store = platform::SqliteSaveStore::open(save, nullptr);
        // These values mark the save as a used one: later checks look for the 77 fans and the
        // first decoration at level 1 to see that progress survived.
        store->saveInt("funs", 77);
        store->saveFloat("cash", 1234.5f);
        store->saveIntArray("itemLevel", {1, 0, 0, 0, 0, 0, 0, 0});
    }
};

// Nothing that a terminal would take as a command: no control character but the line ends,
// no byte outside valid UTF-8 (checked loosely: no lone or stray multi-byte parts), no line
// longer than a message needs.
testing::AssertionResult safeToPrint(const std::string& text) {
    std::size_t lineLength = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A line end starts the count again, so it is the longest single line that is limited and
        // not the whole text.
        lineLength = byte == '\n' ? 0 : lineLength + 1;
        if (lineLength > 400) return testing::AssertionFailure() << "a line of over 400 bytes";
        // Tabs and carriage returns are refused too, as everything below 0x20 apart from the line
        // end is.
        if ((byte < 0x20 && byte != '\n') || byte == 0x7f)
            return testing::AssertionFailure() << "control byte " << int(byte) << " at " << i;
        if (byte >= 0x80) {
            // The first byte tells how many bytes the character has. Bytes from 0x80 to 0xC1 give
            // 0, as they either continue a character or can start none that is valid.
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
            // The length is compared with the rest of the text first, so a character cut off at
            // the end is refused before its missing bytes are read.
            bool ok = length > 0 && i + length <= text.size();
            for (std::size_t k = 1; ok && k < length; ++k)
                ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (!ok) return testing::AssertionFailure() << "byte " << int(byte) << " at " << i;
            // Steps over the bytes just checked. For C3 A9 the loop goes on after A9, which would
            // otherwise be taken for a stray byte.
            i += length - 1;
        }
    }
    return testing::AssertionSuccess();
}

// Stops with exactly one line on stderr that holds every part, and prints nothing else.
void expectOneMessage(const Finished& run, const std::vector<std::string>& parts) {
    // Status 2 stands for input the program cannot go on with; a failed "expect" in a script gives
    // 1 instead.
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(safeToPrint(run.err));
    const std::vector<std::string> printed = lines(run.err);
    // Asserted, because the first line is used below. A second line fails here even if the first
    // is right.
    ASSERT_EQ(printed.size(), 1u) << run.err;
    for (const std::string& part : parts)
        EXPECT_TRUE(contains(printed[0], part));
    // An empty standard output also shows that no "dump" of the script was reached.
    EXPECT_EQ(run.out, "");
}

// ---- tuning ----------------------------------------------------------------------------------

struct TuningCase {
    const char* name;
    // Works on the text and not on parsed JSON, as several cases are no longer JSON after the
    // change.
    std::function<void(std::string&)> change; // breaks the shipped tuning in one place
    std::string what;
};

// The returned function keeps its own copies of both texts, since it runs long after the table
// that created it was built.
std::function<void(std::string&)> replaceFirst(std::string from, std::string to) {
    return [from, to](std::string& text) {
        const std::size_t at = text.find(from);
        // When the shipped tuning no longer holds the text, the case fails here instead of running
        // the program on an unchanged file.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
}

// Empties the first list of that name (its elements hold no lists).
void emptyList(std::string& text, const std::string& name) {
    // The name is searched for together with its colon, one space and the bracket, so the file has
    // to keep that spacing.
    const std::size_t start = text.find("\"" + name + "\": [");
    ASSERT_NE(start, std::string::npos) << name;
    const std::size_t open = text.find('[', start) + 1;
    // Erases up to the first closing bracket after the opening one, which is the list's own end
    // just as long as no list is nested in it.
    text.erase(open, text.find(']', open) - open);
}

// Replaces the first list of that name, brackets and all, with `list` (one line).
std::function<void(std::string&)> replaceList(std::string name, std::string list) {
    return [name, list](std::string& text) {
        const std::size_t start = text.find("\"" + name + "\": [");
        ASSERT_NE(start, std::string::npos) << name;
        const std::size_t open = text.find('[', start);
        std::size_t end = open;
        // Follows the nesting to find the matching bracket: for [[1], 2] the depth goes 1, 2, 1, 0
        // and stops at the last character. Brackets within texts are counted as well, so the list
        // must not hold unpaired ones there.
        for (int depth = 0; end < text.size(); ++end) {
            depth += text[end] == '[' ? 1 : text[end] == ']' ? -1 : 0;
            if (depth == 0) break;
        }
        // The length includes the closing bracket, because the new list brings its own. Keeping
        // that list on one line leaves the expected error on the line where the change begins.
        text.replace(open, end + 1 - open, list);
    };
}

// Inserts `field` (with its trailing comma) as the first field of the config record.
std::function<void(std::string&)> configField(const std::string& field) {
    // The new field lands on the same line as the opening of the record, so the line found by
    // comparing the texts is the line the loader should name.
    return replaceFirst("\"config\": {", "\"config\": {" + field);
}

// Builds a list on one line: "7" three times gives [7, 7, 7], without a comma after the last
// element.
std::string repeated(const std::string& element, int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i)
        list += (i > 0 ? ", " : "") + element;
    return list + "]";
}

// A small member with one style item, used to build lists with too few or too many members.
const std::string kMember = R"({"style": [{"itemConfigs": [{"cost": 200}]}]})";

// gtest finds this function by the type of its argument and uses it in messages. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const TuningCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the running of the program with a parameter, so a test body can use both the fixture's
// members and GetParam().
class HostileTuning : public HostileFiles, public testing::WithParamInterface<TuningCase> {};

TEST_P(HostileTuning, StopsWithTheFileLineAndWhatBeforeTouchingTheSave) {
    const TuningCase& c = GetParam();
    // The shipped text is kept beside the changed copy, because the expected line is worked out
    // from the first place where the two differ.
    const std::string shipped = readFile(kShippedTuning);
    std::string tuning = shipped;
    c.change(tuning);
    const auto changed =
        std::mismatch(tuning.begin(), tuning.end(), shipped.begin(), shipped.end()).first;
    // Counts the line ends before the first difference, with lines starting at 1. A change from
    // 250 to -250 differs at the minus sign, so the line of that cost is expected. A case whose
    // error is reported on another line than its first changed character does not fit this table.
    const long line = 1 + std::count(tuning.begin(), changed, '\n');
    const fs::path path = dir / "tuning.json";
    writeFile(path, tuning);

    // Called through this, because the new variable has the same name and already hides the method
    // within its own initialiser.
    const Finished run = this->run("frames 1\n", {"--tuning", path.string()});
    expectOneMessage(run, {path.string() + ":" + std::to_string(line) + ":", c.what});
    // The order matters: the tuning is read before the save is opened, so a refused tuning leaves
    // not even an empty save behind.
    EXPECT_FALSE(fs::exists(save)) << "the save is not opened with a bad tuning";
}

// The numbers are chosen for different limits: 1e39 fits a double but not a float, which ends near
// 3.4e38, while 1e999 fits neither. The NUL case gives its length, 11 characters and the NUL,
// since a plain literal would end before it. The last argument turns the names into test names,
// which must be unique and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Program, HostileTuning,
    testing::Values(
        TuningCase{"SyntaxError", replaceFirst(R"("cost": 250},)", R"("cost": 250},,)"),
                   "syntax error"},
        TuningCase{"MissingField",
                   replaceFirst(R"({"time": 10, "cost": 0, "fans": 5, "playersCost": 1})",
                                R"({"time": 10, "cost": 0, "fans": 5})"),
                   R"(SongConfig is missing field "playersCost")"},
        TuningCase{"WrongType", replaceFirst(R"("cost": 250)", R"("cost": [250])"),
                   R"(field "cost" must be a number)"},
        TuningCase{"Negative", replaceFirst(R"("cost": 250)", R"("cost": -250)"),
                   R"(field "cost" must not be negative)"},
        TuningCase{"BeyondEveryType", replaceFirst(R"("cost": 250)", R"("cost": 1e999)"),
                   "number 1e999 is out of range"},
        TuningCase{"BeyondAFloat", replaceFirst(R"("time": 10)", R"("time": 1e39)"),
                   R"(field "time" must be a finite number)"},
        TuningCase{"EmptyList", [](std::string& text) { emptyList(text, "songs"); },
                   R"(field "songs" must hold at least one song)"},
        TuningCase{"VeryLongText", replaceFirst(R"("Rory")", '"' + std::string(5000, 'r') + '"'),
                   R"(field "playerName" is longer than 200 characters)"},
        TuningCase{"NotJsonAtAll", replaceFirst("{", "\x89PNG\r\n\x1a\n"), "syntax error"},
        // The scene cannot hold these; the game used to crash at start or in the tutorial.
        TuningCase{"OneMember", replaceList("members", "[" + kMember + "]"),
                   R"(field "members" must hold one entry per band member on stage, 2 to 8)"},
        TuningCase{"NineMembers", replaceList("members", repeated(kMember, 9)),
                   R"(field "members" must hold one entry per band member on stage, 2 to 8)"},
        TuningCase{"FirstMemberWithoutStyle", replaceList("style", "[]"),
                   R"(field "style" must hold at least one item: the first run's tutorial)"},
        TuningCase{"FirstSongBeyondTheStartingCash",
                   replaceFirst(R"("cost": 0, "fans": 5)", R"("cost": 600, "fans": 5)"),
                   R"(field "cost" must be at most cashStartCount (500))"},
        TuningCase{"StarsOutOfReach",
                   replaceFirst(R"("playersCost": 8})", R"("playersCost": 2147483647})"),
                   R"(field "playersCost" must be at most 8, the stars the band can reach)"},
        TuningCase{"PremiumStepAtTheIntMaximum",
                   replaceFirst(R"("premiumLevelStep": 1)", R"("premiumLevelStep": 2147483647)"),
                   R"(field "premiumLevelStep" must be at most 100)"},
        // Valid numbers that overflowed the game's arithmetic.
        TuningCase{"SongOfAFloatsLength", replaceFirst(R"("time": 10)", R"("time": 3e38)"),
                   R"(field "time" is above 1e+15)"},
        TuningCase{"SongOfAYear", replaceFirst(R"("time": 10)", R"("time": 31536000)"),
                   R"(field "time" must be at most 10000000)"},
        TuningCase{"AdIntervalAtTheIntMaximum",
                   replaceFirst(R"("x2CashInterval": 120)", R"("x2CashInterval": 2147483647)"),
                   R"(field "x2CashInterval" must be at most 10000000 seconds)"},
        TuningCase{"BonusBoxNeverDue",
                   replaceFirst(R"("bonusDelayEnd": 540)", R"("bonusDelayEnd": 2147483647)"),
                   R"(field "bonusDelayEnd" must be at most 10000000 seconds)"},
        TuningCase{"IncomeCoefficientOfAFloat", configField(R"("cashLocationAddCoef": 3.4e38, )"),
                   R"(field "cashLocationAddCoef" is above 1e+15)"},
        TuningCase{
            "ItemLevelsAtTheIntMaximum",
            replaceFirst("\"itemViewChangeLevel\": 3,\n    \"itemLevelMax\": 6,",
                         R"("itemLevelMax": 2147483647, "itemViewChangeLevel": 1000000000,)"),
            R"(field "itemLevelMax" must be at most 1000000)"},
        // Huge lists.
        TuningCase{"TooManyCrowdLevels", replaceList("crowdLevels", repeated("7", 1001)),
                   R"(field "crowdLevels" holds 1001 entries; a list holds at most 1000)"},
        // Text that would reach the terminal raw.
        TuningCase{
            "UnknownFieldOfTerminalEscapes",
            replaceFirst(R"("cost": 250)", R"("cost": 250, "\u001b]0;pwned\u0007\u001b[2J": 1)"),
            R"(unknown field "\x1b]0;pwned\x07\x1b[2J" in PlayerConfig)"},
        TuningCase{"LongUnknownField",
                   replaceFirst(R"("cost": 250)",
                                R"("cost": 250, ")" + std::string(100000, 'k') + R"(": 1)"),
                   "unknown field \"" + std::string(60, 'k') +
                       "... (100000 bytes)\" in PlayerConfig"},
        TuningCase{"InvalidUtf8", replaceFirst(R"("cost": 250)", "\"cost\": 2\xff\xfe"),
                   R"(syntax error while parsing object - invalid literal; last read: '2\xff')"},
        TuningCase{"NulByte", replaceFirst(R"("cost": 250)", std::string("\"cost\": 250\0", 12)),
                   "a NUL byte, which no text file holds"}),
    [](const auto& test) { return std::string(test.param.name); });

// Tunings at the loader's limits, which it accepts, start and play: the first run's tutorial
// to its end and on (a one-member band crashed at start; a first member without a style item
// in the tutorial).
TEST_F(HostileFiles, TuningsTheLoaderAcceptsStartAndPlayTheFirstRun) {
    using Json = nlohmann::json;
    const Json shipped = Json::parse(readFile(kShippedTuning));
    // Cuts a list down to its first entries; the list must hold at least that many.
    const auto keepFirst = [](Json& list, std::ptrdiff_t count) {
        list.erase(list.begin() + count, list.end());
    };
    // Fewer members can reach fewer stars, and the loader refuses a song that asks for more than
    // that. With a limit of 2 a song needing 8 is lowered to 2, and one needing 1 stays.
    const auto starsAtMost = [](Json& t, int most) {
        for (Json& song : t["config"]["songs"])
            song["playersCost"] = std::min(song["playersCost"].get<int>(), most);
    };
    const std::pair<const char*, std::function<void(Json&)>> cases[] = {
        {"TwoMembers",
         [&](Json& t) {
             // Two is the smallest band the loader accepts. The songs have to be lowered with it,
             // or the tuning would be refused for its stars.
             keepFirst(t["members"], 2);
             starsAtMost(t, 2);
         }},
        {"OneSongOneVenue",
         [&](Json& t) {
             // With a single venue left, the decorations must all refer to venue 0, as the other
             // numbers no longer exist.
             keepFirst(t["config"]["songs"], 1);
             keepFirst(t["config"]["levelsConfigs"], 1);
             for (Json& slot : t["decorationSlots"])
                 for (Json& stage : slot["itemLevelConfigs"])
                     stage["costLocationId"] = 0;
         }},
        {"NoDecorationsNoInstruments",
         [](Json& t) {
             t["decorationSlots"] = Json::array();
             for (Json& member : t["members"])
                 member["instrum"] = Json::array();
         }},
        {"LongestLists",
         [&](Json& t) {
             // A list may hold at most 1000 entries, and this one holds exactly that many, the
             // levels 0 to 999.
             Json& crowd = t["config"]["crowdLevels"];
             crowd = Json::array();
             for (int i = 0; i < 1000; ++i)
                 crowd.push_back(i);
             t["config"]["maxFansLevel_Crowd"] = 1000;
             // The songs are copied first, because inserting a list's own elements into it would
             // use iterators that the insertion makes invalid.
             Json songs = t["config"]["songs"];
             // Whole copies are added while they still fit. A list of 30 songs, for example, would
             // end at 990, since another 30 would pass 1000.
             while (t["config"]["songs"].size() + songs.size() <= 1000)
                 t["config"]["songs"].insert(t["config"]["songs"].end(), songs.begin(),
                                             songs.end());
         }},
        {"LargestNumbers",
         [](Json& t) {
             // The largest values that are still accepted: 1e15 for the coefficients, 10000000
             // seconds for the intervals and the largest int for the fans of a song.
             for (const char* name : {"cashLocationAddCoef", "cashLevelMultiplyer",
                                      "popularityMult", "playersBoostAnimSpeed"})
                 t["config"][name] = 1e15;
             for (const char* name : {"adsInterval", "x2CashInterval", "perSecAdsInterval"})
                 t["config"][name] = 10000000;
             for (Json& song : t["config"]["songs"])
                 song["fans"] = 2147483647;
         }},
    };
    // The way through the tutorial is itself a check, as pressing a control that cannot be used
    // ends the script with an error. At a frame time of 0.05 each "wait 12" is 240 frames. The
    // restart at the end has the game start again with the progress it made.
    const std::string firstRun =
        "dt 0.05\nwait 1.5\npress TutorialHelloButton\npress RecordButton\n"
        "press SongLevel0Create\ntap\nwait 12\npress ResultsContinue\npress TutorialFansOk\n"
        "wait 0.1\npress TutorialCashOk\npress ShopBandButton\npress TutorialStyleBuyButton\n"
        "press TutorialPopularityOk\nwait 0.2\npress RecordButton\npress SongLevel0Create\n"
        "wait 12\npress ResultsContinue\npress ShopBandButton\npress TutorialInviteButton\n"
        "wait 0.6\npress TutorialFinalOk\nwait 60\nexpect tutorial.active == false\n"
        "expect fans > 0\nrestart\nwait 1\n";
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        // Each case changes its own copy, so the edits do not add up from one case to the next.
        Json tuning = shipped;
        change(tuning);
        const fs::path path = dir / "tuning.json";
        writeFile(path, tuning.dump(1));
        // The save of the case before is removed; with it the tutorial would already be done and
        // the script would not find its buttons.
        fs::remove(save);
        // The settings are named explicitly, because they are looked for beside the tuning and the
        // test's folder holds none.
        const Finished run =
            this->run(firstRun, {"--tuning", path.string(), "--settings",
                                 std::string(RIFFHOUSE_CONTENT_DIR) + "/settings.json"});
        // Status 0 alone is not enough: a warning on standard error would mean that the loader or
        // the game had to correct something.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
}

// ---- settings --------------------------------------------------------------------------------

const std::string kSecret = "5ur6iN6qt1sK1fr8MsMyAq629961";

struct SettingsCase {
    const char* name;
    std::string key;   // the key whose value is replaced
    std::string value; // as JSON text
    // The column is part of the expectation, so it depends on the layout that settingsWith writes:
    // names, indentation and order.
    std::string place; // ":LINE:COLUMN: " after the file
    std::string what;
};

// A well-formed settings file, a key a line, with the value of `key` replaced (JSON text).
std::string settingsWith(const std::string& key, const std::string& value) {
    const std::pair<const char*, std::string> valid[] = {
        {"sdkKey", std::string(82, 'Q') + "Zx9_"},
        {"interstitialAdUnitId", "a1b2c3d4e5f60718"},
        {"rewardedAdUnitId", "0f1e2d3c4b5a6978"},
        {"bannerAdUnitId", "99887766554433aa"},
        {"analyticsApiKey", "deadbeef-0123-4567-89ab-cdef01234567"},
    };
    std::string text = "{";
    for (const auto& [name, good] : valid) {
        // The text is a single brace before the first key, so the first gets no comma and the
        // later ones do.
        text += std::string(text.size() > 1 ? "," : "") + "\n  \"" + name + "\": ";
        // The replacement goes in as raw JSON text without added quotes, which lets a case put a
        // list, a number or an unfinished string there.
        text += name == key ? value : '"' + good + '"';
    }
    return text + "\n}\n";
}

void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileSettings : public HostileFiles, public testing::WithParamInterface<SettingsCase> {};

// Settings hold keys that must not end up in a terminal or a log, so the message names the place
// and the key but not the value.
TEST_P(HostileSettings, StopsWithThePlaceAndNeverTheValue) {
    const SettingsCase& c = GetParam();
    const fs::path path = dir / "settings.json";
    writeFile(path, settingsWith(c.key, c.value));

    const Finished run = this->run("frames 1\n", {"--settings", path.string()});
    expectOneMessage(run, {path.string() + c.place, c.what});
    // The value is searched for without its last four characters, so a message that prints it
    // slightly shortened is caught as well.
    EXPECT_FALSE(contains(run.err, kSecret.substr(0, kSecret.size() - 4)));
    EXPECT_FALSE(fs::exists(save)) << "the save is not opened with bad settings";
}

// The value for the wrong alphabet is cut to 16 characters, the length of the well-formed ad unit
// ids, so its length alone gives no reason to refuse it. In the NUL case the value starts in
// column 21 and its 18 characters end in column 38, so the NUL stands at 5:39; the length 19 keeps
// it in the string.
INSTANTIATE_TEST_SUITE_P(
    Program, HostileSettings,
    testing::Values(SettingsCase{"SecretOfTheWrongLength", "sdkKey", '"' + kSecret + '"',
                                 ":2:13: ", R"("sdkKey" is not an SDK key)"},
                    SettingsCase{"SecretOfTheWrongAlphabet", "interstitialAdUnitId",
                                 "\"" + kSecret.substr(0, 16) + "\"",
                                 ":3:27: ", R"("interstitialAdUnitId" is not an ad unit id)"},
                    SettingsCase{"SecretInAList", "analyticsApiKey", "[\"" + kSecret + "\"]",
                                 ":6:22: ", R"("analyticsApiKey" must be a text)"},
                    SettingsCase{"SecretAsANumber", "bannerAdUnitId", "12345678901234567",
                                 ":5:21: ", R"("bannerAdUnitId" must be a text)"},
                    SettingsCase{"UnterminatedSecret", "rewardedAdUnitId", '"' + kSecret,
                                 ":4:53: ", "syntax error while parsing value - invalid string"},
                    SettingsCase{"UnknownKeyOfTerminalEscapes", "bannerAdUnitId",
                                 R"("99887766554433aa", "\u001b]0;pwned\u0007": 1)",
                                 ":5:41: ", R"(unknown key "\x1b]0;pwned\x07")"},
                    SettingsCase{"NulByte", "bannerAdUnitId",
                                 std::string("\"99887766554433aa\"\0", 19),
                                 ":5:39: ", "a NUL byte, which no text file holds"}),
    [](const auto& test) { return std::string(test.param.name); });

// A file that cannot be read has no line or column, so the message goes straight from the path to
// the reason.
TEST_F(HostileFiles, AMissingSettingsFileIsNamed) {
    const fs::path path = dir / "nowhere.json";
    expectOneMessage(run("frames 1\n", {"--settings", path.string()}),
                     {path.string() + ": cannot read the file"});
}

// Just the tuning is copied and no --settings is given. The message has to name the path that was
// tried and also say why it was looked for there, since the user never typed that path.
TEST_F(HostileFiles, ATuningWithoutSettingsBesideItSaysWhereTheyWereLookedFor) {
    fs::copy_file(fs::path(RIFFHOUSE_CONTENT_DIR) / "tuning.json", dir / "tuning.json");
    expectOneMessage(run("frames 1\n", {"--tuning", (dir / "tuning.json").string()}),
                     {(dir / "settings.json").string() + ": cannot read the file",
                      "settings are read from beside the tuning"});
}

// ---- scripts ---------------------------------------------------------------------------------

struct ScriptCase {
    const char* name;
    // May hold NUL bytes and control characters, so such cases build the string with an explicit
    // length.
    std::string text;
    std::string message; // after "FILE:"
};

void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileScript : public HostileFiles, public testing::WithParamInterface<ScriptCase> {};

// The script is checked as a whole before the game runs. Commands that stand before the bad line
// have no effect either, which the save shows.
TEST_P(HostileScript, StopsBeforeItsFirstFrameWithTheLine) {
    const ScriptCase& c = GetParam();
    savedProgress();
    const Finished run = this->run(c.text);
    expectOneMessage(run, {(dir / "play.script").string() + ":" + c.message});
    // Reads the save through the store once the program has ended. The 77 fans come from
    // savedProgress, and the default of 0 would show a lost value.
    auto store = platform::SqliteSaveStore::open(save, nullptr);
    EXPECT_EQ(store->loadCount("funs", 0), 77) << "the save is untouched";
}

INSTANTIATE_TEST_SUITE_P(
    Program, HostileScript,
    testing::Values(
        ScriptCase{"Binary",
                   std::string("\x7f"
                               "ELF\x02\x01\x01\0\0\0\n",
                               11),
                   R"(1: unknown command "\x7fELF\x02\x01\x01\x00\x00\x00")"},
        ScriptCase{"TerminalEscapes", "\x1b]0;owned\x07\x1b[2J\n",
                   R"(1: unknown command "\x1b]0;owned\x07\x1b[2J")"},
        ScriptCase{"UnknownAfterGoodLines", "dt 0.1\nframes 2\n\npress\tRecordButton\njump 3\n",
                   "5: unknown command \"jump\""},
        ScriptCase{"EndlessWait", "wait inf\n",
                   "1: \"wait\" needs a number of seconds, got \"inf\""},
        ScriptCase{"NotANumber", "wait nan\n",
                   "1: \"wait\" needs a number of seconds, got \"nan\""},
        ScriptCase{"FrameTimeBelowAFloat", "dt 1e-320\n",
                   "1: \"dt\" needs a number of seconds, got \"1e-320\""},
        ScriptCase{"CashBeyondAFloat", "set cash 1e39\n",
                   "1: \"set\" needs a number, got \"1e39\""},
        ScriptCase{"FansBeyondSixtyFourBits", "set fans 1e19\n",
                   "1: \"set fans\" takes 0 to 9e+18, got \"1e19\""},
        ScriptCase{"FramesBeyondAnInt", "frames 99999999999\n",
                   "1: \"frames\" needs a whole number, got \"99999999999\""},
        // Values the game never has.
        ScriptCase{"CashBelowZero", "set cash -290\n",
                   "1: \"set cash\" takes 0 to 1e+300, got \"-290\""},
        ScriptCase{"PopularityBelowItsStart", "set popularity 0.5\n",
                   "1: \"set popularity\" takes 1 to 1e+300, got \"0.5\""},
        // Waits that used to run for ever.
        ScriptCase{"WaitBeyondTheLimit", "wait 1e30\n",
                   "1: \"wait 1e30\" brings the script to 6e+31 frames at dt "
                   "0.0166667; a script runs at most 10000000 frames"},
        ScriptCase{"WaitOfAFloat", "wait 3.4e38\n",
                   "1: \"wait 3.4e38\" brings the script to 2.04e+40 frames"},
        ScriptCase{"SmallestFrame", "dt 1.2e-38\nwait 1\n",
                   "2: \"wait 1\" brings the script to 8.33333e+37 frames"},
        ScriptCase{"NanosecondFrames", "dt 1e-9\nwait 1\n",
                   "2: \"wait 1\" brings the script to 1e+09 frames"},
        ScriptCase{"FramesAtTheIntMaximum", "frames 2147483647\n",
                   "1: \"frames 2147483647\" brings the script to 2.14748e+09 frames"},
        ScriptCase{"ManyWaitsTogether", "dt 0.1\nwait 999999\nwait 2\n",
                   "3: \"wait 2\" brings the script to 1e+07 frames"},
        ScriptCase{"FrameOfTwoMinutes", "dt 120\n",
                   "1: \"dt\" takes at most 60 seconds, got \"120\""},
        ScriptCase{"ClockAtTerminalEscapes", "clock \x1b]0 \x07\n",
                   "1: \"clock\" takes S seconds to move it, or at T: seconds since 1970 up to "
                   "6311520000, got \"\\x1b]0 \\x07\""},
        // Outside text is escaped and cut short.
        ScriptCase{"LongControlName", "press " + std::string(60000, 'B') + "\n",
                   "1: no control named \"" + std::string(60, 'B') + "... (60000 bytes)\""},
        // Read as one line, refused by its number.
        ScriptCase{"LineOverTheLimit", "frames 1\npress " + std::string(500000, 'B') + "\n",
                   "2: the line is longer than 65536 bytes"}),
    [](const auto& test) { return std::string(test.param.name); });

// A failed `expect` quotes the script's own text escaped and cut short.
TEST_F(HostileFiles, AFailedExpectationQuotesItsValueEscapedAndShort) {
    // 14 bytes of terminal commands come before the 60000 letters, so the size quoted in the
    // message is 60014, that of the original text and not of its escaped form.
    const std::string wanted = "\x1b]0;pwned\x07\x1b[2J" + std::string(60000, 'w');
    const Finished run = this->run("frames 1\nexpect cash == \"" + wanted + "\"\n");
    // Status 1 means that the script ran and an expectation did not hold; 2 would mean that the
    // script could not be used.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(safeToPrint(run.err));
    // In a raw string the backslashes are ordinary characters, so it is the escaped form that is
    // looked for.
    EXPECT_TRUE(contains(run.err, R"(wanted == \x1b]0;pwned\x07\x1b[2Jwww)"));
    EXPECT_TRUE(contains(run.err, "... (" + std::to_string(wanted.size()) + " bytes)"));
}

// ---- the save file ---------------------------------------------------------------------------

TEST_F(HostileFiles, ATruncatedSaveIsKeptAsideByteForByteAndANewGameStarts) {
    {
        auto store = platform::SqliteSaveStore::open(save, nullptr);
        // 200 lists of 400 bytes each make a file of more than 80000 bytes, so that half of it
        // still holds a header but lacks many of its pages.
        for (int i = 0; i < 200; ++i)
            store->saveIntArray("filler" + std::to_string(i), std::vector<int32_t>(100, i));
        store->saveInt("funs", 77);
    }
    // Read after the block has ended and the store is gone, so the file is complete when it is
    // cut.
    const std::string whole = readFile(save);
    const std::string half = whole.substr(0, whole.size() / 2);
    writeFile(save, half);

    const Finished run = this->run("frames 2\ndump\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const auto kept = keptAside(dir.path());
    ASSERT_EQ(kept.size(), 1u) << run.err;
    // Compared with == inside EXPECT_TRUE, as EXPECT_EQ would print two binary files on a failure.
    EXPECT_TRUE(readFile(kept[0]) == half) << "kept byte for byte";
    EXPECT_TRUE(
        contains(run.err, "Your save file was damaged; it was kept as " + kept[0].string()));
    // The old save had 77 fans, so 0 shows that none of the damaged file was taken over.
    EXPECT_EQ(lastDump(run).fans, 0) << "a new game";
}

TEST_F(HostileFiles, ASaveInUseByAnotherProgramIsLeftAlone) {
    savedProgress();
    {
        // This store stays open while the program runs, which makes the test itself the other
        // program that uses the save.
        auto holder = platform::SqliteSaveStore::open(save, nullptr);
        expectOneMessage(run("frames 1\n"), {save.string(), "in use by another program"});
        // The holder can still read its data, so the refused program changed nothing under it.
        EXPECT_EQ(holder->loadCount("funs", 0), 77);
    }
    // A save in use must not be mistaken for a damaged one and moved aside. It is opened again
    // below, after the holder has gone.
    EXPECT_TRUE(keptAside(dir.path()).empty());
    EXPECT_EQ(platform::SqliteSaveStore::open(save, nullptr)->loadCount("funs", 0), 77);
}

TEST_F(HostileFiles, AReadOnlySaveIsLeftAlone) {
    savedProgress();
    // The whole file is kept for comparison, since opening a database can change bytes without
    // changing a value.
    const std::string bytes = readFile(save);
    fs::permissions(save, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Root writes anyway: the program runs as an ordinary user, from a copy of the program and
    // its content in the test's folder, since the checkout may sit where only root can enter.
    ChildLimits limits;
    // Stays empty for an ordinary user, who runs the program from its usual place.
    std::vector<std::string> content;
    if (geteuid() == 0) {
        limits.user = testing_support::kNobody;
        // The other user has to be able to enter the folder and read in it; without these rights
        // the program could not even be started from there.
        fs::permissions(dir.path(), fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
        binary = (dir / "riffhouse").string();
        fs::copy_file(RIFFHOUSE_BINARY, binary);
        for (const char* file : {"tuning.json", "settings.json"})
            fs::copy_file(fs::path(RIFFHOUSE_CONTENT_DIR) / file, dir / file);
        // The copied tuning and settings are named explicitly, so that the program does not look
        // for them in the checkout.
        content = {"--tuning", (dir / "tuning.json").string(), "--settings",
                   (dir / "settings.json").string()};
    }
    // The file's rights alone decide here. The message must say read-only and not call the save
    // damaged, and the bytes must stay as they were.
    expectOneMessage(run("frames 1\n", content, limits), {save.string(), "read-only"});
    EXPECT_TRUE(readFile(save) == bytes);
    EXPECT_TRUE(keptAside(dir.path()).empty());
}

TEST_F(HostileFiles, KeysOfTheWrongTypeGiveTheirDefaultsWithAWarningEach) {
    savedProgress();
    // Three mismatches at once: a list where cash is expected, a float where the fans are, and a
    // single int in place of the decoration levels. The blob 01000000 is the number 1 with its low
    // byte first, so the cells are readable and just their types are wrong.
    runSql(save,
           "UPDATE save_values SET type = 'int_array', value = x'01000000' WHERE key = 'cash';"
           "UPDATE save_values SET type = 'float' WHERE key = 'funs';"
           "UPDATE save_values SET type = 'int', value = 3 WHERE key = 'itemLevel';");
    const Finished run = this->run("frames 2\ndump\n");
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* key : {"cash", "funs", "itemLevel"})
        EXPECT_TRUE(contains(run.err, "key \"" + std::string(key) + "\" was saved as"));
    const testing_support::Progress dump = lastDump(run);
    // 500 is the starting cash, not the 1234.5 that was saved. The eight zeros are the default for
    // the decorations, so the 3 is not used as a first level.
    EXPECT_EQ(dump.cash, 500.0f);
    EXPECT_EQ(dump.fans, 0);
    EXPECT_EQ(dump.itemLevel, std::vector<int32_t>(8, 0));
    EXPECT_TRUE(keptAside(dir.path()).empty());
}

// A save from a game with fewer decorations or items: the missing levels are 0.
TEST_F(HostileFiles, ArraysShorterThanTheSceneNeedsArePaddedWithZeros) {
    savedProgress();
    // The blobs hold four bytes a level, low byte first: 03000000 is a list with the one level 3,
    // and an empty blob is a list without levels. The two other keys can be inserted plainly, as
    // savedProgress does not write them.
    runSql(save, "UPDATE save_values SET value = x'03000000' WHERE key = 'itemLevel';"
                 "INSERT INTO save_values VALUES ('inst0', 'int_array', x'02000000');"
                 "INSERT INTO save_values VALUES ('stl0', 'int_array', x'');");
    const Finished run = this->run("frames 2\ndump\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // A short list is normal for an older save and gives no warning, unlike a value of the wrong
    // type.
    EXPECT_EQ(run.err, "");
    const testing_support::Progress dump = lastDump(run);
    // The level that was there keeps its place and zeros fill the rest at the end.
    EXPECT_EQ(dump.itemLevel, (std::vector<int32_t>{3, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_FALSE(dump.instrum.empty());
    EXPECT_EQ(dump.instrum[0], (std::vector<int32_t>{2, 0, 0}));
    EXPECT_EQ(dump.style[0], (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(HostileFiles, ASaveFailingDuringPlayEndsTheGameWithOneLineAndKeepsTheFile) {
    savedProgress();
    // Each upgrade is committed at once; the journal outgrows the limit long before it is
    // folded into the save (every 16 pages).
    ChildLimits limits;
    // The limit applies to the program started below and not to the test itself, so the save can
    // be read normally afterwards.
    limits.maxFileBytes = 32 * 1024;
    // The cash is large enough that no upgrade fails for its price; the script must stop because
    // of the file and not because a button is disabled.
    std::string upgrades = "frames 2\nset cash 100000000000\nwait 1\npress ShopBandButton\n"
                           "press BandGuitarPlayer\npress MemberPanelButton\n";
    for (const char* tab : {"ShopInstrumTab", "ShopStyleTab"}) {
        upgrades += std::string("press ") + tab + "\n";
        for (int round = 0; round < 4; ++round)
            for (const char* item : {"0_0", "0_1", "0_2"})
                upgrades += std::string("press ") + (tab[4] == 'I' ? "Instrum" : "Style") +
                            "Upgrade" + item + "\n";
    }
    const Finished failed = run(upgrades + "dump\n", {"--skip-tutorial"}, limits);
    // The final dump would print to standard output, which has to be empty, so the game really
    // stopped before the end of the script.
    expectOneMessage(failed, {"Cannot save", save.string()});

    // Runs without the limit on the same file. It must open without a warning although the program
    // before ended in the middle of saving.
    const Finished again = run("frames 2\ndump\n");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "") << "the file opens as it is";
    EXPECT_TRUE(keptAside(dir.path()).empty());
    EXPECT_EQ(lastDump(again).itemLevel, (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 0}))
        << "the progress saved before";
}

// ---- files that are no files of their kind ------------------------------------------------

struct FileCase {
    const char* name;
    const char* option;
    // Given the path to create, so that a case can make a folder as well as a file.
    std::function<void(const fs::path&)> make; // writes what the option is given
    std::string what;                          // after "PATH: "
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileInputFile : public HostileFiles, public testing::WithParamInterface<FileCase> {};

TEST_P(HostileInputFile, IsRefusedWithOneLineBeforeTheSaveIsOpened) {
    const FileCase& c = GetParam();
    const fs::path path = dir / "given";
    c.make(path);
    // A script case starts the program directly, because run() already passes a script of its own.
    const Finished run = std::string(c.option) == "--script"
                             ? testing_support::runChild({RIFFHOUSE_BINARY, "--headless", "--save",
                                                          save.string(), "--script", path.string()})
                             : this->run("frames 1\n", {c.option, path.string()});
    expectOneMessage(run, {path.string() + ": " + c.what});
    // For a tuning or settings file the save must not exist afterwards; that check is not made for
    // a script.
    if (std::string(c.option) != "--script") {
        EXPECT_FALSE(fs::exists(save));
    }
}

void folder(const fs::path& path) {
    fs::create_directory(path);
}

// A file of `bytes` bytes: a JSON list of zeros, or script lines.
std::function<void(const fs::path&)> largeFile(std::size_t bytes, bool json) {
    // Returns the maker instead of writing at once, because the path is known just when the test
    // runs.
    return [bytes, json](const fs::path& path) {
        std::string text = json ? "[" : "";
        while (text.size() < bytes)
            text += json ? "0," : "frames 1\n";
        // The last comma becomes the closing bracket, so the list is well-formed and nothing but
        // its size can be the reason to refuse it.
        if (json) text.back() = ']';
        writeFile(path, text);
    };
}

// Each large file is well above its limit: 3 MiB against 1 MiB for a tuning, 1 MiB against 64 KiB
// for settings and 2 MiB against 1 MiB for a script.
INSTANTIATE_TEST_SUITE_P(
    Program, HostileInputFile,
    testing::Values(FileCase{"FolderAsTuning", "--tuning", folder, "is a folder, not a file"},
                    FileCase{"FolderAsSettings", "--settings", folder, "is a folder, not a file"},
                    FileCase{"LargeTuning", "--tuning", largeFile(3 << 20, true),
                             "is larger than 1048576 bytes, the most a tuning file may hold"},
                    FileCase{"LargeSettings", "--settings", largeFile(1 << 20, true),
                             "is larger than 65536 bytes, the most a settings file may hold"},
                    FileCase{"LargeScript", "--script", largeFile(2 << 20, false),
                             "is larger than 1048576 bytes, the most a script file may hold"}),
    [](const auto& test) { return std::string(test.param.name); });

// Within the size limits the loaders take time and memory in proportion to the file, also
// for the shapes that used to cost gigabytes or minutes.
TEST_F(HostileFiles, LargeInputsAtTheLimitEndQuickly) {
    // Fifteen nested objects with long names around a list with one number of 1046576 digits. The
    // names, brackets and digits come to 1047588 bytes, just below the 1048576 a tuning may hold,
    // so the parser has to read it instead of refusing it by size.
    const std::string deepNames = [] {
        std::string text;
        for (int i = 0; i < 15; ++i)
            text += "{\"" + std::string(60, 'n') + std::to_string(i) + "\": ";
        text += "[" + std::string((1 << 20) - 2000, '1').insert(0, "") + "]";
        for (int i = 0; i < 15; ++i)
            text += "}";
        return text;
    }();
    // One very long name with a list of several hundred thousand zeros below it. The loop stops 16
    // bytes before the limit, which leaves room for the last three characters.
    std::string wideList = "{\"" + std::string(300000, 'k') + "\": [";
    while (wideList.size() < (1 << 20) - 16)
        wideList += "0,";
    wideList += "0]}";
    for (const auto& [option, text] : {std::pair{"--tuning", deepNames},
                                       {"--tuning", wideList},
                                       {"--settings", std::string(60000, '[')}}) {
        const fs::path path = dir / "input.json";
        writeFile(path, text);
        // The time covers starting and ending the program too, so the 20 seconds are a generous
        // bound against runaway work and no measure of speed.
        const auto start = std::chrono::steady_clock::now();
        ChildLimits limits;
        const Finished run = this->run("frames 1\n", {option, path.string()}, limits);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        // Just the path and a colon are expected, since the place and the wording differ between
        // the three inputs. What counts is one short line, however long the names in the file are.
        expectOneMessage(run, {path.string() + ":"});
    }
}

// ---- hostile values in a save ----------------------------------------------------------------

struct SaveCase {
    const char* name;
    // Runs after savedProgress, so the cells it does not touch keep sound values and cannot cause
    // a second warning.
    std::string sql;     // changes a save with some progress
    std::string warning; // the one warning, naming the key
    std::function<void(const nlohmann::json& dump)> check;
    // Leaves out --skip-tutorial, which the case about the tutorial's checkpoint needs.
    bool firstRun = false; // the tutorial runs
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

// The value is put into the statement as it stands, so it must be an SQL literal such as -1000 or
// x'00000000'. A key that savedProgress already wrote is replaced; a plain insert would fail on
// it.
std::string setCell(const std::string& key, const std::string& type, const std::string& value) {
    return "INSERT INTO save_values VALUES ('" + key + "', '" + type + "', " + value +
           ") ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value;";
}

// A float cell holds the value's bits.
std::string floatCell(const std::string& key, uint32_t bits) {
    // The bits are written as a whole number: -5 is 0xc0a00000 and is stored as 3231711232. In
    // this way a cell can also hold infinity or a value that is not a number.
    return setCell(key, "float", std::to_string(bits));
}

// A double cell holds the value's bits too.
std::string doubleCell(const std::string& key, double value) {
    // The bits are taken as a signed number, because SQLite's integers are signed 64-bit ones.
    return setCell(key, "double", std::to_string(std::bit_cast<int64_t>(value)));
}

// Writes the levels as the save holds them, four bytes each with the low byte first: 1000000
// becomes 40420f00 and -5 becomes fbffffff.
std::string levels(std::initializer_list<int32_t> values) {
    std::string hex = "x'";
    for (const int32_t v : values) {
        // Made unsigned first, so that shifting a negative level is plain arithmetic on its bits.
        const auto bits = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            hex += fmt::format("{:02x}", (bits >> (8 * i)) & 0xff);
    }
    return hex + "'";
}

class HostileSave : public HostileFiles, public testing::WithParamInterface<SaveCase> {};

// Values of the right type that the game can never reach are replaced on load with the nearest
// one it can, with one warning naming the key; the game then plays on and saves them sane.
TEST_P(HostileSave, ValuesTheGameNeverHasAreReplacedWithTheNearestOneWithAWarning) {
    const SaveCase& c = GetParam();
    savedProgress();
    runSql(save, c.sql);
    // The script goes on after the dump, so the game has to stay playable with the replaced values
    // and not merely load them.
    const Finished run = this->run("frames 2\ndump\nset cash 1\n",
                                   c.firstRun ? std::vector<std::string>{}
                                              : std::vector<std::string>{"--skip-tutorial"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> printed = lines(run.err);
    // One bad value gives one warning. A second line would mean that the value was reported twice
    // or that another key was affected.
    ASSERT_EQ(printed.size(), 1u) << run.err;
    EXPECT_TRUE(contains(printed[0], c.warning));
    const std::size_t end = run.out.find('\n');
    ASSERT_NE(end, std::string::npos) << run.out;
    // The first line of the output is the dump, and the case's own check reads the replaced value
    // from it.
    c.check(nlohmann::json::parse(run.out.substr(0, end)));
}

// Bit patterns of 32-bit floats, in the form floatCell takes.
constexpr uint32_t kNan = 0x7fc00000, kInfinity = 0x7f800000, kMinusInfinity = 0xff800000;
constexpr uint32_t kMinusOneE30 = 4048155338, kThreeE38 = 2137108966, kMinusFive = 0xc0a00000;

// Out of range values go to the nearer end: cash of minus infinity becomes 0 and infinity becomes
// 1e300, popularity starts at 1, levels end at 6 and venues at 4. A value that is not a number has
// no nearest one and gives the start value, 500 for cash and 1 for popularity.
INSTANTIATE_TEST_SUITE_P(
    Program, HostileSave,
    testing::Values(
        SaveCase{"CashNotANumber", floatCell("cash", kNan), R"(save: "cash" holds nan)",
                 [](const auto& d) { EXPECT_EQ(d["cash"], 500.0) << "the starting cash"; }},
        SaveCase{"CashMinusInfinity", floatCell("cash", kMinusInfinity),
                 R"(save: "cash" holds -inf)", [](const auto& d) { EXPECT_EQ(d["cash"], 0.0); }},
        SaveCase{"CashFarBelowZero", floatCell("cash", kMinusOneE30),
                 R"(save: "cash" holds -1e+30)", [](const auto& d) { EXPECT_EQ(d["cash"], 0.0); }},
        SaveCase{"CashInfinite", doubleCell("cash", std::numeric_limits<double>::infinity()),
                 R"(save: "cash" holds inf)", [](const auto& d) { EXPECT_EQ(d["cash"], 1e300); }},
        SaveCase{"FansBelowZero", setCell("funs", "int", "-1000"), R"(save: "funs" holds -1000)",
                 [](const auto& d) { EXPECT_EQ(d["fans"], 0); }},
        SaveCase{"FansAtTheIntMinimum", setCell("funs", "int", "-2147483648"),
                 R"(save: "funs" holds -2147483648)",
                 [](const auto& d) { EXPECT_EQ(d["fans"], 0); }},
        SaveCase{"PopularityNotANumber", floatCell("pop", kNan), R"(save: "pop" holds nan)",
                 [](const auto& d) { EXPECT_EQ(d["popularity"], 1.0); }},
        SaveCase{"PopularityInfinite", floatCell("pop", kInfinity), R"(save: "pop" holds inf)",
                 [](const auto& d) { EXPECT_EQ(d["popularity"], 1e300); }},
        SaveCase{"PopularityBelowZero", floatCell("pop", kMinusFive), R"(save: "pop" holds -5)",
                 [](const auto& d) { EXPECT_EQ(d["popularity"], 1.0); }},
        SaveCase{"InstrumentLevelOfAMillion",
                 setCell("inst0", "int_array", levels({1000000, 0, 0})),
                 R"(save: "inst0" holds 1 level outside 0 to 6 (the first is 1000000))",
                 [](const auto& d) {
                     // The level is cut to 6, the highest in the shipped tuning, and the two
                     // beside it stay 0.
                     EXPECT_EQ(d["members"][0]["instrumLevel"], nlohmann::json({6, 0, 0}));
                 }},
        SaveCase{"InstrumentLevelAtTheIntMaximum",
                 setCell("inst0", "int_array", levels({2147483647, 0, 0})),
                 R"(save: "inst0" holds 1 level outside 0 to 6)",
                 [](const auto& d) {
                     EXPECT_EQ(d["members"][0]["instrumLevel"], nlohmann::json({6, 0, 0}));
                 }},
        SaveCase{"InstrumentLevelBelowZero", setCell("inst0", "int_array", levels({-5, 0, 0})),
                 R"(save: "inst0" holds 1 level outside 0 to 6 (the first is -5))",
                 [](const auto& d) {
                     EXPECT_EQ(d["members"][0]["instrumLevel"], nlohmann::json({0, 0, 0}));
                 }},
        SaveCase{"StyleLevelsBelowZero", setCell("stl0", "int_array", levels({-3, -3, 2})),
                 R"(save: "stl0" holds 2 levels outside 0 to 6 (the first is -3))",
                 [](const auto& d) {
                     // Two of the three levels are out of range, so the warning counts 2 and
                     // quotes the first, while the valid 2 is kept as it was.
                     EXPECT_EQ(d["members"][0]["styleLevel"], nlohmann::json({0, 0, 2}));
                 }},
        SaveCase{"DecorationLevelBelowZero",
                 setCell("itemLevel", "int_array", levels({-4, 0, 0, 0, 0, 0, 0, 0})),
                 R"(save: "itemLevel" holds 1 level outside 0 to 6 (the first is -4))",
                 [](const auto& d) { EXPECT_EQ(d["locationItemsLevels"][0], 0); }},
        SaveCase{"DecorationLevelOfAMillion",
                 setCell("itemLevel", "int_array", levels({1000000, 0, 0, 0, 0, 0, 0, 0})),
                 R"(save: "itemLevel" holds 1 level outside 0 to 6)",
                 [](const auto& d) { EXPECT_EQ(d["locationItemsLevels"][0], 6); }},
        SaveCase{"VenueBeyondTheLast", setCell("scene", "int", "2147483647"),
                 R"(save: "scene" holds 2147483647, but the venues are 0 to 4; using 4)",
                 [](const auto& d) { EXPECT_EQ(d["sceneNumber"], 4); }},
        SaveCase{"TutorialCheckpointNeverWritten",
                 setCell("tutor", "int", "99") + setCell("isFirst", "bool", "1"),
                 R"(save: "tutor" holds 99, which is no checkpoint of the tutorial; using 12)",
                 [](const auto& d) { EXPECT_EQ(d["tutorial"]["step"], 12); }, true}),
    [](const auto& test) { return std::string(test.param.name); });

// Prices and their payments follow from the level: a negative saved level no longer shows a
// negative price that raises cash when pressed.
TEST_F(HostileFiles, ANegativeSavedLevelIsPricedAndPaidAsLevelZero) {
    savedProgress();
    // Both lists are spoiled, but prices are followed for the first instrument alone.
    runSql(save, setCell("inst0", "int_array", levels({-5, 0, 0})) +
                     setCell("itemLevel", "int_array", levels({-4, 0, 0, 0, 0, 0, 0, 0})));
    // At level 0 the upgrade costs 250, so 1000 becomes 750 and the level goes to 1. Had the -5
    // been used, the price, the payment and the level reached would all come out differently.
    const Finished run =
        this->run("dt 0.1\nwait 1\nset fans 0\nset cash 1000\npress ShopBandButton\n"
                  "press BandGuitarPlayer\npress MemberPanelButton\n"
                  "expect @InstrumUpgrade0_0.text == 250\n"
                  "press InstrumUpgrade0_0\nexpect cash == 750\n"
                  "expect members.0.instrumLevel.0 == 1\n",
                  {"--skip-tutorial"});
    EXPECT_EQ(run.status, 0) << run.err;
}

// ---- counts at the end of their range --------------------------------------------------------

// Fans and songs count on past what 32 bits hold, up to the end of 64 bits, where they stop;
// nothing non-finite or out of range is shown or saved.
TEST_F(HostileFiles, CountersGoPastThirtyTwoBitsAndStopOnlyAtTheirMost) {
    // The first song lasts 10 seconds in the shipped tuning, so 11 seconds, or 110 frames at dt
    // 0.1, reach its results.
    const std::string playSong = "press RecordButton\npress SongLevel0Create\nwait 11\n"
                                 "press ResultsContinue\nwait 3\n";
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* name;
        std::string sql;
        std::function<void(std::string&)> tuning;
        // Lower bounds, not exact values, as the game may earn more than the songs alone bring.
        int64_t leastFans;
        int64_t leastSongs;
    };
    // Three songs are played in each case. Near the end of 32 bits, 2147483645 and three times 5
    // fans give 2147483660. Near the end of 64 bits there is room for 7 more, so the 15 fans must
    // stop at the maximum instead of wrapping. Three songs of a billion fans also pass 2147483647
    // on their way to 3000000000.
    const Case cases[] = {
        {"FansNearTheIntMaximum", setCell("funs", "int", "2147483645"), nullptr, 2147483660, 3},
        {"FansNearTheEndOf64Bits", setCell("funs", "int", "9223372036854775800"), nullptr, kMost,
         3},
        {"PopularityHuge", floatCell("pop", kThreeE38), nullptr, kMost, 3},
        {"SongsAtTheIntMaximum", setCell("songs", "int", "2147483647"), nullptr, 77, 2147483650},
        {"BillionFansASong", "",
         replaceFirst(R"("fans": 5, "playersCost": 1})",
                      R"("fans": 1000000000, "playersCost": 1})"),
         3000000000, 3},
        {"IncomeCoefficientAtItsMost", setCell("funs", "int", "2000000000"),
         replaceFirst("\"config\": {", "\"config\": {\"cashLocationAddCoef\": 1e15, "), 2000000000,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new save, or the counts of the one before would hide a value
        // that failed to grow.
        fs::remove(save);
        savedProgress();
        if (!c.sql.empty()) runSql(save, c.sql);
        std::vector<std::string> extra{"--skip-tutorial"};
        // An empty function means the shipped tuning. A changed one needs the settings named as
        // well, as they are not beside it in the test's folder.
        if (c.tuning) {
            std::string tuning = readFile(kShippedTuning);
            c.tuning(tuning);
            writeFile(dir / "tuning.json", tuning);
            extra.insert(extra.end(), {"--tuning", (dir / "tuning.json").string(), "--settings",
                                       std::string(RIFFHOUSE_CONTENT_DIR) + "/settings.json"});
        }
        const Finished run =
            this->run("dt 0.1\nwait 1\n" + playSong + playSong + playSong + "dump\n", extra);
        EXPECT_EQ(run.status, 0) << run.err;
        const testing_support::Progress dump = lastDump(run);
        EXPECT_GE(dump.fans, c.leastFans);
        EXPECT_TRUE(std::isfinite(dump.cash) && dump.cash >= 0) << dump.cash;
        auto store = platform::SqliteSaveStore::open(save, nullptr);
        // The default of -1 cannot be a real count, so a missing key does not pass for a saved
        // one. The save must hold the same number as the dump, with nothing lost beyond 32 bits on
        // the way to the disk.
        EXPECT_EQ(store->loadCount("funs", -1), dump.fans);
        const double cash = store->loadDouble("cash", -1);
        EXPECT_TRUE(std::isfinite(cash) && cash >= 0) << cash;
        EXPECT_GE(store->loadCount("songs", -1), c.leastSongs);
    }
}

// ---- the script's set ------------------------------------------------------------------------

// `set cash` leaves the rows as income would: a press right after finds what the cash allows.
TEST_F(HostileFiles, SetCashRefreshesWhatCanBeBoughtBeforeTheNextPress) {
    const Finished run = this->run("dt 0.1\nwait 1\nset cash 100000\nwait 0.2\n"
                                   "press ShopDecorButton\nset cash 10\npress DecorUpgrade0\n",
                                   {"--skip-tutorial"});
    expectOneMessage(run, {"play.script:7: control \"DecorUpgrade0\" is not interactable"});
    // The same for the list of songs, which is already open when the cash changes: 110 is not
    // enough for the second song.
    const Finished song = this->run("dt 0.1\nwait 1\npress RecordButton\nset cash 110\n"
                                    "press SongLevel1Create\n",
                                    {"--skip-tutorial"});
    expectOneMessage(song, {"play.script:5: control \"SongLevel1Create\" is not interactable"});
}

// ---- two copies at once ----------------------------------------------------------------------

// Of copies started at the same moment one runs and the others say that the save is in use
// (a copy that starts once the first has ended may run after it). A damaged save is moved
// aside once, by a copy that runs, and the new save it starts stays. Such copies used to race:
// one moved another's brand-new save aside, or failed to move a file already moved ("No such
// file"), or on a good save all were refused. Eight copies a round show it within a few rounds.
TEST(HostileCopies, CopiesAtOnceLeaveOneRunningAndTheDamagedFileKeptOnce) {
    const std::string garbage = "not a save: somebody's progress, kept byte for byte\n";
    // Rounds 0 to 4 start from a damaged save and round 5 from a good one, where nothing may be
    // moved aside.
    for (int round = 0; round < 6; ++round) {
        const bool damaged = round != 5;
        SCOPED_TRACE((damaged ? "damaged save, round " : "good save, round ") +
                     std::to_string(round));
        TempDir dir;
        const fs::path save = dir / "save.db";
        if (damaged)
            writeFile(save, garbage);
        else
            platform::SqliteSaveStore::open(save, nullptr)->saveInt("funs", 77);
        // The 600 frames keep the copy that runs busy for a while, so that the others meet it with
        // the save in use.
        writeFile(dir / "play.script", "frames 600\n");
        const std::vector<std::string> args{RIFFHOUSE_BINARY, "--headless",
                                            "--save",         save.string(),
                                            "--script",       (dir / "play.script").string()};
        std::vector<std::unique_ptr<testing_support::Child>> copies;
        // All eight are started before the first is waited for; waiting in the same loop would run
        // them one after another.
        for (int i = 0; i < 8; ++i)
            copies.push_back(std::make_unique<testing_support::Child>(args));
        // One deadline for all copies together, so a round cannot take eight times a minute.
        const auto until = testing_support::Child::Clock::now() + std::chrono::minutes(1);
        int ran = 0;
        for (const auto& copy : copies) {
            ASSERT_TRUE(copy->read(until));
            const int status = copy->wait();
            ran += status == 0;
            // A copy that did not run must have been refused for the save being in use. A failure
            // to move or open the file would show another message here.
            if (status != 0) {
                EXPECT_EQ(status, 2) << copy->err();
                EXPECT_TRUE(contains(copy->err(), "in use by another program"));
            }
        }
        // More than one may run, since a copy that starts late can find the save free again, but
        // not all may be refused.
        EXPECT_GE(ran, 1);
        const auto kept = keptAside(dir.path());
        // The damaged file is there exactly once, however many copies saw it, and its bytes are
        // those written at the start.
        ASSERT_EQ(kept.size(), damaged ? 1u : 0u);
        if (damaged) {
            EXPECT_TRUE(readFile(kept[0]) == garbage);
        }
        // Opening the save once more would fill the notice if it were damaged, so an empty one
        // shows that the new save was left whole.
        std::string notice;
        EXPECT_EQ(platform::SqliteSaveStore::open(save, &notice)->loadCount("funs", 0),
                  damaged ? 0 : 77);
        EXPECT_EQ(notice, "") << "the save left behind is a good one";
    }
}

} // namespace
