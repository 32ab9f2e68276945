// Broken, hostile or unusable input files through the real program: each gets one clear message
// naming the file and the place, the program exits 2 where it cannot go on, and nothing the
// player had is lost (a save the game cannot use is kept, never overwritten).

#include "platform/sqlite/sqlite_save_store.hpp"
#include "tests/app/child_process.hpp"
#include "tests/app/progress_dump.hpp"
#include "tests/support/temp_dir.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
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

const std::string kShippedTuning = std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json";

// The lines a run printed to stderr.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        found.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return found;
}

testing::AssertionResult contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << part << "\" is not in: " << text;
}

// The last `dump` the run printed.
testing_support::Progress lastDump(const Finished& run) {
    const std::vector<testing_support::Progress> dumps = testing_support::dumpsIn(run.out);
    return dumps.empty() ? testing_support::Progress{} : dumps.back();
}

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

void runSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct HostileFiles : testing::Test {
    TempDir dir;
    fs::path save = dir / "save.db";
    std::string binary = RIFFHOUSE_BINARY;

    Finished run(const std::string& script, std::vector<std::string> extra = {},
                 const ChildLimits& limits = {}) {
        writeFile(dir / "play.script", script);
        std::vector<std::string> args{binary,        "--headless", "--save",
                                      save.string(), "--script",   (dir / "play.script").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return testing_support::runChild(args, limits);
    }

    // A save with some progress, written by the game's own store.
    void savedProgress() {
        auto store = platform::SqliteSaveStore::open(save, nullptr);
        store->saveInt("funs", 77);
        store->saveFloat("cash", 1234.5f);
        store->saveIntArray("itemLevel", {1, 0, 0, 0, 0, 0, 0, 0});
    }
};

// Stops with exactly one line on stderr that holds every part, and prints nothing else.
void expectOneMessage(const Finished& run, const std::vector<std::string>& parts) {
    EXPECT_EQ(run.status, 2) << run.err;
    const std::vector<std::string> printed = lines(run.err);
    ASSERT_EQ(printed.size(), 1u) << run.err;
    for (const std::string& part : parts)
        EXPECT_TRUE(contains(printed[0], part));
    EXPECT_EQ(run.out, "");
}

// ---- tuning ----------------------------------------------------------------------------------

struct TuningCase {
    const char* name;
    std::function<void(std::string&)> change; // breaks the shipped tuning in one place
    std::string what;
};

std::function<void(std::string&)> replaceFirst(std::string from, std::string to) {
    return [from, to](std::string& text) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
}

// Empties the first list of that name (its elements hold no lists).
void emptyList(std::string& text, const std::string& name) {
    const std::size_t start = text.find("\"" + name + "\": [");
    ASSERT_NE(start, std::string::npos) << name;
    const std::size_t open = text.find('[', start) + 1;
    text.erase(open, text.find(']', open) - open);
}

void PrintTo(const TuningCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileTuning : public HostileFiles, public testing::WithParamInterface<TuningCase> {};

TEST_P(HostileTuning, StopsWithTheFileLineAndWhatBeforeTouchingTheSave) {
    const TuningCase& c = GetParam();
    const std::string shipped = readFile(kShippedTuning);
    std::string tuning = shipped;
    c.change(tuning);
    const auto changed =
        std::mismatch(tuning.begin(), tuning.end(), shipped.begin(), shipped.end()).first;
    const long line = 1 + std::count(tuning.begin(), changed, '\n');
    const fs::path path = dir / "tuning.json";
    writeFile(path, tuning);

    const Finished run = this->run("frames 1\n", {"--tuning", path.string()});
    expectOneMessage(run, {path.string() + ":" + std::to_string(line) + ":", c.what});
    EXPECT_FALSE(fs::exists(save)) << "the save is not opened with a bad tuning";
}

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
        TuningCase{"NotJsonAtAll", replaceFirst("{", "\x89PNG\r\n\x1a\n"), "syntax error"}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- settings --------------------------------------------------------------------------------

const std::string kSecret = "5up3rS3cr3tV4lu3AbCdEf012345";

struct SettingsCase {
    const char* name;
    std::string key;   // the key whose value is replaced
    std::string value; // as JSON text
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
        text += std::string(text.size() > 1 ? "," : "") + "\n  \"" + name + "\": ";
        text += name == key ? value : '"' + good + '"';
    }
    return text + "\n}\n";
}

void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileSettings : public HostileFiles, public testing::WithParamInterface<SettingsCase> {};

TEST_P(HostileSettings, StopsWithThePlaceAndNeverTheValue) {
    const SettingsCase& c = GetParam();
    const fs::path path = dir / "settings.json";
    writeFile(path, settingsWith(c.key, c.value));

    const Finished run = this->run("frames 1\n", {"--settings", path.string()});
    expectOneMessage(run, {path.string() + c.place, c.what});
    EXPECT_FALSE(contains(run.err, kSecret.substr(0, kSecret.size() - 4)));
    EXPECT_FALSE(fs::exists(save)) << "the save is not opened with bad settings";
}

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
                                 ":4:53: ", "syntax error while parsing value - invalid string"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HostileFiles, AMissingSettingsFileIsNamed) {
    const fs::path path = dir / "nowhere.json";
    expectOneMessage(run("frames 1\n", {"--settings", path.string()}),
                     {path.string() + ": cannot read the file"});
}

// ---- scripts ---------------------------------------------------------------------------------

struct ScriptCase {
    const char* name;
    std::string text;
    std::string message; // after "FILE:"
};

void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileScript : public HostileFiles, public testing::WithParamInterface<ScriptCase> {};

TEST_P(HostileScript, StopsBeforeItsFirstFrameWithTheLine) {
    const ScriptCase& c = GetParam();
    savedProgress();
    const Finished run = this->run(c.text);
    expectOneMessage(run, {(dir / "play.script").string() + ":" + c.message});
    auto store = platform::SqliteSaveStore::open(save, nullptr);
    EXPECT_EQ(store->loadInt("funs", 0), 77) << "the save is untouched";
}

INSTANTIATE_TEST_SUITE_P(
    Program, HostileScript,
    testing::Values(ScriptCase{"Binary",
                               std::string("\x7f"
                                           "ELF\x02\x01\x01\0\0\0\n",
                                           11),
                               R"(1: unknown command "\x7fELF\x02\x01\x01\x00\x00\x00")"},
                    ScriptCase{"TerminalEscapes", "\x1b]0;owned\x07\x1b[2J\n",
                               R"(1: unknown command "\x1b]0;owned\x07\x1b[2J")"},
                    ScriptCase{"UnknownAfterGoodLines",
                               "dt 0.1\nframes 2\n\npress\tRecordButton\njump 3\n",
                               "5: unknown command \"jump\""},
                    ScriptCase{"EndlessWait", "wait inf\n",
                               "1: \"wait\" needs a number of seconds, got \"inf\""},
                    ScriptCase{"NotANumber", "wait nan\n",
                               "1: \"wait\" needs a number of seconds, got \"nan\""},
                    ScriptCase{"FrameTimeBelowAFloat", "dt 1e-320\n",
                               "1: \"dt\" needs a number of seconds, got \"1e-320\""},
                    ScriptCase{"CashBeyondAFloat", "set cash 1e39\n",
                               "1: \"set\" needs a number, got \"1e39\""},
                    ScriptCase{"FansBeyondAnInt", "set fans 3e9\n",
                               "1: \"set fans\" takes at most 2000000000, got \"3e9\""},
                    ScriptCase{"FramesBeyondAnInt", "frames 99999999999\n",
                               "1: \"frames\" needs a whole number, got \"99999999999\""}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- the save file ---------------------------------------------------------------------------

TEST_F(HostileFiles, ATruncatedSaveIsKeptAsideByteForByteAndANewGameStarts) {
    {
        auto store = platform::SqliteSaveStore::open(save, nullptr);
        for (int i = 0; i < 200; ++i)
            store->saveIntArray("filler" + std::to_string(i), std::vector<int32_t>(100, i));
        store->saveInt("funs", 77);
    }
    const std::string whole = readFile(save);
    const std::string half = whole.substr(0, whole.size() / 2);
    writeFile(save, half);

    const Finished run = this->run("frames 2\ndump\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const auto kept = keptAside(dir.path());
    ASSERT_EQ(kept.size(), 1u) << run.err;
    EXPECT_TRUE(readFile(kept[0]) == half) << "kept byte for byte";
    EXPECT_TRUE(
        contains(run.err, "Your save file was damaged; it was kept as " + kept[0].string()));
    EXPECT_EQ(lastDump(run).fans, 0) << "a new game";
}

TEST_F(HostileFiles, ASaveInUseByAnotherProgramIsLeftAlone) {
    savedProgress();
    {
        auto holder = platform::SqliteSaveStore::open(save, nullptr);
        expectOneMessage(run("frames 1\n"), {save.string(), "in use by another program"});
        EXPECT_EQ(holder->loadInt("funs", 0), 77);
    }
    EXPECT_TRUE(keptAside(dir.path()).empty());
    EXPECT_EQ(platform::SqliteSaveStore::open(save, nullptr)->loadInt("funs", 0), 77);
}

TEST_F(HostileFiles, AReadOnlySaveIsLeftAlone) {
    savedProgress();
    const std::string bytes = readFile(save);
    fs::permissions(save, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Root writes anyway: the program runs as an ordinary user, from a copy of the program and
    // its content in the test's folder, since the checkout may sit where only root can enter.
    ChildLimits limits;
    std::vector<std::string> content;
    if (geteuid() == 0) {
        limits.user = testing_support::kNobody;
        fs::permissions(dir.path(), fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
        binary = (dir / "riffhouse").string();
        fs::copy_file(RIFFHOUSE_BINARY, binary);
        for (const char* file : {"tuning.json", "settings.json"})
            fs::copy_file(fs::path(RIFFHOUSE_CONTENT_DIR) / file, dir / file);
        content = {"--tuning", (dir / "tuning.json").string(), "--settings",
                   (dir / "settings.json").string()};
    }
    expectOneMessage(run("frames 1\n", content, limits), {save.string(), "read-only"});
    EXPECT_TRUE(readFile(save) == bytes);
    EXPECT_TRUE(keptAside(dir.path()).empty());
}

TEST_F(HostileFiles, KeysOfTheWrongTypeGiveTheirDefaultsWithAWarningEach) {
    savedProgress();
    runSql(save,
           "UPDATE save_values SET type = 'int_array', value = x'01000000' WHERE key = 'cash';"
           "UPDATE save_values SET type = 'float' WHERE key = 'funs';"
           "UPDATE save_values SET type = 'int', value = 3 WHERE key = 'itemLevel';");
    const Finished run = this->run("frames 2\ndump\n");
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* key : {"cash", "funs", "itemLevel"})
        EXPECT_TRUE(contains(run.err, "key \"" + std::string(key) + "\" was saved as"));
    const testing_support::Progress dump = lastDump(run);
    EXPECT_EQ(dump.cash, 500.0f);
    EXPECT_EQ(dump.fans, 0);
    EXPECT_EQ(dump.itemLevel, std::vector<int32_t>(8, 0));
    EXPECT_TRUE(keptAside(dir.path()).empty());
}

// A save from a game with fewer decorations or items: the missing levels are 0.
TEST_F(HostileFiles, ArraysShorterThanTheSceneNeedsArePaddedWithZeros) {
    savedProgress();
    runSql(save, "UPDATE save_values SET value = x'03000000' WHERE key = 'itemLevel';"
                 "INSERT INTO save_values VALUES ('inst0', 'int_array', x'02000000');"
                 "INSERT INTO save_values VALUES ('stl0', 'int_array', x'');");
    const Finished run = this->run("frames 2\ndump\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const testing_support::Progress dump = lastDump(run);
    EXPECT_EQ(dump.itemLevel, (std::vector<int32_t>{3, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_FALSE(dump.instrum.empty());
    EXPECT_EQ(dump.instrum[0], (std::vector<int32_t>{2, 0, 0}));
    EXPECT_EQ(dump.style[0], (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(HostileFiles, ASaveFailingDuringPlayEndsTheGameWithOneLineAndKeepsTheFile) {
    savedProgress();
    // Each upgrade is committed at once; the journal soon outgrows the limit.
    ChildLimits limits;
    limits.maxFileBytes = 64 * 1024;
    std::string upgrades = "frames 2\nset cash 100000000\nwait 1\npress ShopBandButton\n"
                           "press BandGuitarPlayer\npress MemberPanelButton\n";
    for (const char* tab : {"ShopInstrumTab", "ShopStyleTab"}) {
        upgrades += std::string("press ") + tab + "\n";
        for (int round = 0; round < 4; ++round)
            for (const char* item : {"0_0", "0_1", "0_2"})
                upgrades += std::string("press ") + (tab[4] == 'I' ? "Instrum" : "Style") +
                            "Upgrade" + item + "\n";
    }
    const Finished failed = run(upgrades + "dump\n", {"--skip-tutorial"}, limits);
    expectOneMessage(failed, {"Cannot save", save.string()});

    const Finished again = run("frames 2\ndump\n");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "") << "the file opens as it is";
    EXPECT_TRUE(keptAside(dir.path()).empty());
    EXPECT_EQ(lastDump(again).itemLevel, (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 0}))
        << "the progress saved before";
}

} // namespace
