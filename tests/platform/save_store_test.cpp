/*
 * Checks SqliteSaveStore against real files: values must come back exactly, and a save that cannot
 * be used must be refused or moved aside without losing a byte. Most tests open a store on a path
 * in a fresh TempDir, save, close it by destroying it and open the path again, since a second open
 * is refused while the first store lives. Saves travel in batches: save calls collect values,
 * afterFrame hands them over, and commitStep, flush, the writer's interval or a fatal signal gets
 * them onto the disk. Tests in which the process must die run that part in a child through
 * EXPECT_EXIT, and the parent then inspects the file left behind.
 */
#include "platform/sqlite/save_value_codec.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "tests/support/temp_dir.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// Passed to opens that may meet a file somebody else holds, so that a refusal comes quickly and
// does not slow the tests down.
constexpr std::chrono::milliseconds kShortBusyTimeout{50};

// Opens a store and expects no complaint about the file. The returned pointer is often used as a
// temporary, as in openClean(path)->saveInt("songs", 1): the store is then destroyed at the end of
// that statement, which closes the file and lets the next open succeed.
std::unique_ptr<SqliteSaveStore> openClean(const fs::path& path) {
    // Starts as a text that open would not give, so the check below also fails when open leaves
    // the notice unwritten instead of clearing it.
    std::string notice = "unset";
    auto store = SqliteSaveStore::open(path, &notice);
    EXPECT_EQ(notice, "") << "for " << path;
    return store;
}

// The size check comes first because size() is unsigned: for the text "db" and the end "-wal" the
// subtraction 2 - 4 would wrap to a huge position and compare would throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The save files moved aside, without their companions.
std::vector<fs::path> damagedFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The journal and shared-memory files carry the same ".damaged-" name with a further
        // ending, so without these two checks one damaged save could count as up to three.
        if (name.find(".damaged-") != std::string::npos && !endsWith(name, "-wal") &&
            !endsWith(name, "-shm")) {
            found.push_back(entry.path());
        }
    }
    // A directory is listed in no particular order. The names hold a date and time, so sorting
    // puts earlier damage first, which the test with two damaged saves relies on when it reads
    // kept[0] and kept[1].
    std::sort(found.begin(), found.end());
    return found;
}

// The message of the error that opening path gives, or "" when it opens.
std::string openError(const fs::path& path) {
    // A store that does open is a discarded temporary and is closed again at once. Exceptions of
    // other types are not caught here, so they fail the calling test instead of passing as an
    // empty message.
    try {
        std::string notice;
        SqliteSaveStore::open(path, &notice, kShortBusyTimeout);
    } catch (const SaveStoreError& error) {
        return error.what();
    }
    return "";
}

// Edits a database through a plain SQLite connection, past the store and its lock file, so callers
// close their store first. One string may hold several statements separated by semicolons. The
// ASSERT leaves only this function when the open fails; the calling test goes on.
void runSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Compares whole files without printing kilobytes of bytes on failure.
testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return testing::AssertionSuccess();
    // std::mismatch reads as far into the second range as the first one reaches, so the first is
    // cut to the shorter length. With 10 bytes against an expected 4 that agree, it stops after 4
    // and reports byte 4 as the first difference.
    const auto shorter = std::min(actual.size(), expected.size());
    const auto differ = std::mismatch(actual.begin(), actual.begin() + shorter, expected.begin());
    return testing::AssertionFailure()
           << actual.size() << " bytes instead of " << expected.size()
           << ", first difference at byte " << (differ.first - actual.begin());
}

// Floats are compared by their bits because == would hide two errors and invent one: -0.0f equals
// 0.0f, and a NaN does not equal itself.
uint32_t bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

// Values that a detour through text, an integer or a rounding step would change: a negative zero,
// both sides of 2^24 (16777216), the lowest finite float, the smallest subnormals, infinity and
// NaN.
const std::vector<float> kFloats{0.1f,
                                 -0.0f,
                                 16777215.0f,
                                 16777216.0f,
                                 -3.4028235e38f,
                                 std::numeric_limits<float>::denorm_min(),
                                 -7 * std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
// Zero, both signs and both ends of the 32-bit range.
const std::vector<int32_t> kInts{0, -1, 1, std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max()};
// Each of these lies outside the 32-bit range, the first by just one: 2^31 is 2147483648, while an
// int32_t ends at 2147483647. A count cut to 32 bits on its way would not survive.
const std::vector<int64_t> kCounts{int64_t{1} << 31, -(int64_t{1} << 40),
                                   std::numeric_limits<int64_t>::min(),
                                   std::numeric_limits<int64_t>::max()};
// A double squeezed through a float would show here: 0.1 and 1e15 + 0.5 would lose digits, 1e300
// would become infinity and the smallest subnormal would become zero.
const std::vector<double> kDoubles{0.1,
                                   -0.0,
                                   1e15 + 0.5,
                                   1e300,
                                   std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};

// An empty array, a single number and a thousand numbers of both signs. The products stay within
// int32_t: i = 0 gives -500 * 4000007 = -2000003500 and i = 999 gives 499 * 4000007 = 1996003493.
// A larger factor could overflow, which is undefined for signed integers.
std::vector<std::vector<int32_t>> sampleArrays() {
    std::vector<int32_t> thousand(1000);
    for (int32_t i = 0; i < 1000; ++i)
        thousand[i] = (i - 500) * 4000007;
    return {{}, {std::numeric_limits<int32_t>::min()}, thousand};
}

// A key that would break SQL pasted together from text.
const std::string kHostileKey = "x'); DROP TABLE save_values; --";

// Fills a store with the sample values under keys made of a type name and an index, such as
// "float3". expectSamples builds the same keys, so the two functions must change together.
void saveSamples(SaveStore& store) {
    // Earlier values of every key, to be replaced below.
    store.saveBool("flag", true);
    // Ends as kInts[0], which is 0, just as "array2" ends as the thousand numbers. A store that
    // kept the first value, or added a second row for the key, would be caught by expectSamples.
    store.saveInt("int0", 99);
    store.saveIntArray("array2", {1, 2, 3});

    store.saveBool("flag", false);
    store.saveBool(kHostileKey, true);
    for (std::size_t i = 0; i < kInts.size(); ++i)
        store.saveInt("int" + std::to_string(i), kInts[i]);
    for (std::size_t i = 0; i < kFloats.size(); ++i) {
        store.saveFloat("float" + std::to_string(i), kFloats[i]);
    }
    for (std::size_t i = 0; i < kCounts.size(); ++i)
        store.saveCount("count" + std::to_string(i), kCounts[i]);
    for (std::size_t i = 0; i < kDoubles.size(); ++i)
        store.saveDouble("double" + std::to_string(i), kDoubles[i]);
    const auto arrays = sampleArrays();
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        store.saveIntArray("array" + std::to_string(i), arrays[i]);
    }
}

// Every load passes a fallback that differs from the saved value, such as 12345 or {7, 7}, so a
// value that was lost cannot pass as one that was read.
void expectSamples(SaveStore& store) {
    EXPECT_FALSE(store.loadBool("flag", true));
    EXPECT_TRUE(store.loadBool(kHostileKey, false));
    for (std::size_t i = 0; i < kInts.size(); ++i) {
        EXPECT_EQ(store.loadInt("int" + std::to_string(i), 12345), kInts[i]);
    }
    for (std::size_t i = 0; i < kFloats.size(); ++i) {
        // Bits again, so that the NaN can match itself and -0.0f is not taken for 0.0f.
        EXPECT_EQ(bits(store.loadFloat("float" + std::to_string(i), 12345.0f)), bits(kFloats[i]))
            << "float " << kFloats[i];
    }
    for (std::size_t i = 0; i < kCounts.size(); ++i)
        EXPECT_EQ(store.loadCount("count" + std::to_string(i), 12345), kCounts[i]);
    for (std::size_t i = 0; i < kDoubles.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint64_t>(store.loadDouble("double" + std::to_string(i), 1.0)),
                  std::bit_cast<uint64_t>(kDoubles[i]))
            << "double " << kDoubles[i];
    // Counts and amounts saved narrower read as the same numbers.
    for (std::size_t i = 0; i < kInts.size(); ++i)
        EXPECT_EQ(store.loadCount("int" + std::to_string(i), 12345), kInts[i]);
    // Every float converts to a double without rounding, so == is exact here. The NaN is left out
    // because it would not equal itself, and its bits differ between the two widths.
    for (std::size_t i = 0; i < kFloats.size(); ++i) {
        if (std::isnan(kFloats[i])) continue;
        EXPECT_EQ(store.loadDouble("float" + std::to_string(i), 1.0),
                  static_cast<double>(kFloats[i]));
    }
    const auto arrays = sampleArrays();
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        EXPECT_EQ(store.loadIntArray("array" + std::to_string(i), {7, 7}), arrays[i])
            << "array of " << arrays[i].size();
    }
}

// The first check reads from the store that saved the values. The inner block then destroys that
// store, so the second check can only be answered from the file.
TEST(SqliteSaveStore, KeepsEveryTypeExactlyAcrossReopen) {
    const TempDir dir;
    const fs::path path = dir / "save.db";
    {
        auto store = openClean(path);
        saveSamples(*store);
        expectSamples(*store);
    }
    expectSamples(*openClean(path));
}

TEST(SqliteSaveStore, KeepsEveryTypeInMemory) {
    // SQLite's name for a database that lives in memory. It goes away with its connection, so this
    // test cannot reopen it as the one above does.
    auto store = openClean(":memory:");
    saveSamples(*store);
    expectSamples(*store);
}

TEST(SqliteSaveStore, MissingKeysGiveTheFallbackQuietly) {
    auto store = openClean(":memory:");
    // Standard error is captured because a missing key is the normal state of a new game and must
    // not print the warning that a wrong type or a malformed value does.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store->loadBool("isFirst", true));
    EXPECT_EQ(store->loadInt("songs", -3), -3);
    // Compared by bits so that a fallback of -0.0f that came back as 0.0f would fail.
    EXPECT_EQ(bits(store->loadFloat("cash", -0.0f)), bits(-0.0f));
    EXPECT_EQ(store->loadIntArray("levels", {0, 0, 0}), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// One stored type with the calls that test it. The name must be the word the store uses for the
// type, since the tests look for it after "saved as" and "read as" in the warnings.
struct Kind {
    std::string name;
    void (*save)(SaveStore&, const std::string&);
    // Whether a load of the key answers the saved value, or else the fallback.
    bool (*loadsSaved)(SaveStore&, const std::string&);
    // Not simply the opposite of loadsSaved for the numbers: a load that gives neither 42 nor -7
    // makes both functions answer false.
    bool (*loadsFallback)(SaveStore&, const std::string&);
};

// The order matters: the test of malformed values picks entries by index, with 0 for bool, 1 for
// int, 2 for float and 3 for int_array. In each entry the saved value and the fallback differ, so
// a load tells which of the two it got.
const std::vector<Kind> kKinds{
    {"bool", [](SaveStore& s, const std::string& k) { s.saveBool(k, true); },
     [](SaveStore& s, const std::string& k) { return s.loadBool(k, false); },
     [](SaveStore& s, const std::string& k) { return !s.loadBool(k, false); }},
    {"int", [](SaveStore& s, const std::string& k) { s.saveInt(k, 42); },
     [](SaveStore& s, const std::string& k) { return s.loadInt(k, -7) == 42; },
     [](SaveStore& s, const std::string& k) { return s.loadInt(k, -7) == -7; }},
    {"float", [](SaveStore& s, const std::string& k) { s.saveFloat(k, 2.5f); },
     [](SaveStore& s, const std::string& k) { return s.loadFloat(k, -7.0f) == 2.5f; },
     [](SaveStore& s, const std::string& k) { return s.loadFloat(k, -7.0f) == -7.0f; }},
    {"int_array",
     [](SaveStore& s, const std::string& k) {
         s.saveIntArray(k, {1, 2});
     },
     [](SaveStore& s, const std::string& k) {
         return s.loadIntArray(k, {9}) == std::vector<int32_t>{1, 2};
     },
     [](SaveStore& s, const std::string& k) {
         return s.loadIntArray(k, {9}) == std::vector<int32_t>{9};
     }},
};

// Reads each of the four saved types as each of the other three, twelve wrong reads in all. Each
// must give the fallback and exactly one warning that names the key and both types.
TEST(SqliteSaveStore, ReadWithAnotherTypeGivesFallbackAndOneWarning) {
    auto store = openClean(":memory:");
    for (const Kind& saved : kKinds)
        saved.save(*store, "key_" + saved.name);

    for (const Kind& saved : kKinds) {
        const std::string key = "key_" + saved.name;
        for (const Kind& read : kKinds) {
            // A read with the saved type is no mismatch; it is checked after the inner loop, when
            // the three wrong reads can no longer be blamed on a value that was never there.
            if (read.name == saved.name) continue;
            SCOPED_TRACE(saved.name + " read as " + read.name);
            testing::internal::CaptureStderr();
            EXPECT_TRUE(read.loadsFallback(*store, key));
            const std::string warning = testing::internal::GetCapturedStderr();
            // Counts line ends, so a second warning fails the test as surely as a missing one.
            EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
            EXPECT_THAT(warning, HasSubstr("\"" + key + "\""));
            EXPECT_THAT(warning, HasSubstr("saved as " + saved.name));
            EXPECT_THAT(warning, HasSubstr("read as " + read.name));
        }
        EXPECT_TRUE(saved.loadsSaved(*store, key)) << "the stored value is untouched";
    }
}

TEST(SqliteSaveStore, MalformedStoredValuesGiveFallbackAndOneWarning) {
    const TempDir dir;
    const fs::path path = dir / "save.db";
    // Creates the file with its save_values table and closes it again, so that the rows below can
    // be added behind the store's back.
    openClean(path);
    // As an older build, a bad edit or a torn write could leave them.
    runSql(path, "INSERT INTO save_values VALUES ('odd_blob', 'int_array', x'01020304050607');"
                 "INSERT INTO save_values VALUES ('text_array', 'int_array', 'oops');"
                 "INSERT INTO save_values VALUES ('text_int', 'int', 'twelve');"
                 "INSERT INTO save_values VALUES ('wide_int', 'int', 4294967296);"
                 "INSERT INTO save_values VALUES ('two_bool', 'bool', 2);"
                 "INSERT INTO save_values VALUES ('real_float', 'float', 1.5);"
                 "INSERT INTO save_values VALUES ('wide_float', 'float', 4294967296);");
    auto store = openClean(path);

    // Each row has the right type name but a value that type cannot hold. The odd blob has 7
    // bytes, which is no whole number of 4-byte integers; 4294967296 is 2^32, too wide for 32
    // bits; and a bool may not be 2. A float row with the plain number 1.5 is refused too, so
    // editing a float by hand does not work.
    const std::vector<std::pair<std::string, bool (*)(SaveStore&, const std::string&)>> cases{
        {"odd_blob", kKinds[3].loadsFallback},   {"text_array", kKinds[3].loadsFallback},
        {"text_int", kKinds[1].loadsFallback},   {"wide_int", kKinds[1].loadsFallback},
        {"two_bool", kKinds[0].loadsFallback},   {"real_float", kKinds[2].loadsFallback},
        {"wide_float", kKinds[2].loadsFallback},
    };
    for (const auto& [key, loadsFallback] : cases) {
        SCOPED_TRACE(key);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(loadsFallback(*store, key));
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
        EXPECT_THAT(warning, HasSubstr("\"" + key + "\""));
        EXPECT_THAT(warning, HasSubstr("malformed"));
    }
}

TEST(SaveValueCodec, IntArraysAreLittleEndianInt32s) {
    // The length is given because the text contains zero bytes, at the first of which a plain
    // string literal would end. Four bytes make one number, lowest byte first: 01 00 00 00 is 1,
    // fe ff ff ff is -2, ff ff ff 7f is the maximum and 00 00 00 80 the minimum.
    const std::string bytes("\x01\x00\x00\x00\xfe\xff\xff\xff\xff\xff\xff\x7f\x00\x00\x00\x80", 16);
    const std::vector<int32_t> values{1, -2, std::numeric_limits<int32_t>::max(),
                                      std::numeric_limits<int32_t>::min()};
    const std::vector<unsigned char> encoded = encodeIntArray(values);
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), bytes);
    EXPECT_EQ(decodeIntArray(bytes.data(), bytes.size()), values);

    // SQLite hands out a null pointer for a blob of length zero, so null with no bytes must decode
    // as an empty array. Null with a length above zero has no data to read and gives nullopt.
    EXPECT_EQ(decodeIntArray(nullptr, 0), std::vector<int32_t>{});
    EXPECT_EQ(decodeIntArray(nullptr, 4), std::nullopt);
    // None of these is a multiple of 4. Even 15 bytes, which hold three whole numbers, are refused
    // entirely instead of giving the three.
    for (std::size_t size : {1, 3, 5, 15}) {
        EXPECT_EQ(decodeIntArray(bytes.data(), size), std::nullopt) << size << " bytes";
    }
}

// Bytes that do not begin as an SQLite file does. As 37 and 256 have no common factor, the loop
// runs through all 256 byte values, zero included, so a copy that treats the content as text would
// be noticed.
std::string garbageBytes() {
    std::string bytes = "these are not the saves you are looking for\n";
    for (int i = 0; i < 5000; ++i)
        bytes += static_cast<char>(i * 37 % 256);
    return bytes;
}

// The first half of a real save. Its 200 arrays of 100 numbers make 80000 bytes of content, so the
// cut leaves a valid beginning and takes away much of what it refers to.
std::string truncatedSaveBytes(const fs::path& scratch) {
    {
        auto store = openClean(scratch);
        for (int i = 0; i < 200; ++i) {
            store->saveIntArray("levels" + std::to_string(i), std::vector<int32_t>(100, i));
        }
    }
    // Read only after the block above has closed the store: until then, part of the content may
    // still be in the journal and missing from the main file.
    const std::string whole = readFile(scratch);
    return whole.substr(0, whole.size() / 2);
}

// A sound SQLite database without the game's table. It must be treated like damage: kept aside,
// not filled with the game's own data.
std::string foreignDatabaseBytes(const fs::path& scratch) {
    runSql(scratch, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('shopping');");
    return readFile(scratch);
}

// Puts the bytes at path, opens it, and checks the file kept aside, the notice and the new game.
// The path must be named save.db, which the pattern for the kept name expects, and its folder must
// hold no earlier damaged file.
void expectKeptAsideAndFresh(const fs::path& path, const std::string& bytes) {
    writeFile(path, bytes);
    std::string notice;
    auto store = SqliteSaveStore::open(path, &notice);

    const auto kept = damagedFiles(path.parent_path());
    // An ASSERT, since kept[0] is used right below and would not exist in an empty list.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(notice, "Your save file was damaged; it was kept as " + kept[0].string() +
                          " and a new game was started.");
    EXPECT_THAT(kept[0].filename().string(),
                testing::MatchesRegex("save\\.db\\.damaged-[0-9]{8}-[0-9]{6}"));
    EXPECT_TRUE(sameBytes(readFile(kept[0]), bytes));

    EXPECT_EQ(store->loadInt("songs", -1), -1) << "a new game";
    store->saveInt("songs", 1);
    // Closes the store first, because the open in the next line would otherwise be refused as a
    // file in use. That second open also shows that the new save is not taken for damaged.
    store.reset();
    EXPECT_EQ(openClean(path)->loadInt("songs", -1), 1);
}

TEST(SqliteSaveStore, DamagedFileIsKeptAsideByteForByteAndANewGameStarts) {
    const std::vector<std::pair<std::string, std::string (*)(const fs::path&)>> cases{
        {"garbage", [](const fs::path&) { return garbageBytes(); }},
        {"truncated database", truncatedSaveBytes},
        {"another program's database", foreignDatabaseBytes},
    };
    for (const auto& [name, makeBytes] : cases) {
        SCOPED_TRACE(name);
        // The scratch file gets a folder of its own, so that nothing made while building the bytes
        // lies beside the save under test.
        const TempDir scratch;
        const std::string bytes = makeBytes(scratch / "scratch.db");
        const TempDir dir;
        expectKeptAsideAndFresh(dir / "save.db", bytes);
    }
}

// A journal belongs to its database, so it must move along under the same new name. The two
// damaged files can appear within one second; finding both shows that a name made from the time
// did not let the second replace the first.
TEST(SqliteSaveStore, DamagedFileKeepsItsCompanionsAndNothingIsOverwritten) {
    const TempDir dir;
    const fs::path path = dir / "save.db";
    writeFile(path, "first damage");
    writeFile(dir / "save.db-wal", "first journal");
    // The returned store is discarded and so closed at once, which frees the path for the second
    // damage. Passing a null notice is allowed.
    SqliteSaveStore::open(path, nullptr);
    writeFile(path, "second damage");
    SqliteSaveStore::open(path, nullptr);

    const auto kept = damagedFiles(dir.path());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(readFile(kept[0]), "first damage");
    EXPECT_EQ(readFile(kept[0].string() + "-wal"), "first journal");
    EXPECT_EQ(readFile(kept[1]), "second damage");
}

// SQLite itself takes a file of zero bytes for an empty database. The notice check inside
// openClean and the empty list of damaged files show that the store agrees.
TEST(SqliteSaveStore, EmptyFileIsANewSaveNotADamagedOne) {
    const TempDir dir;
    writeFile(dir / "save.db", "");
    openClean(dir / "save.db")->saveBool("isFirst", false);
    EXPECT_TRUE(damagedFiles(dir.path()).empty());
    EXPECT_FALSE(openClean(dir / "save.db")->loadBool("isFirst", true));
}

TEST(SqliteSaveStore, CreatesMissingFolders) {
    const TempDir dir;
    // Neither "data" nor "riffhouse" exists yet, so more than one level has to be created.
    const fs::path path = dir / "data/riffhouse/save.db";
    openClean(path)->saveInt("songs", 4);
    EXPECT_EQ(openClean(path)->loadInt("songs", 0), 4);
}

TEST(SqliteSaveStore, FileInUseGivesClearErrorAndIsLeftAlone) {
    const TempDir dir;
    const fs::path path = dir / "save.db";
    auto running = openClean(path);
    running->saveInt("songs", 3);

    // Opened from the same process while the first store is still alive; the lock must keep out a
    // second store here just as it would one in another process.
    const std::string error = openError(path);
    EXPECT_THAT(error, HasSubstr(path.string()));
    EXPECT_THAT(error, HasSubstr("in use by another program"));
    EXPECT_TRUE(damagedFiles(dir.path()).empty());

    // The refused open must not have harmed the store that was there first: it still reads, and
    // what it saves afterwards reaches the file.
    EXPECT_EQ(running->loadInt("songs", 0), 3);
    running->saveInt("songs", 4);
    running.reset();
    EXPECT_EQ(openClean(path)->loadInt("songs", 0), 4);
}

// Another copy of the game holds the save's lock file: an open stops before it even looks at
// the save, so a damaged file is judged, and moved aside, by one copy only (two copies once
// both did, and one moved the other's brand-new save aside). The store holds the lock while
// it is open.
TEST(SqliteSaveStore, AnotherCopysLockStopsAnOpenBeforeItLooksAtTheFile) {
    const TempDir dir;
    const fs::path path = dir / "save.db";
    const std::string garbage = "somebody's progress, damaged";
    writeFile(path, garbage);
    const std::string lockPath = path.string() + ".lock";
    // A flock belongs to the opened file, not to the process. The store opens the lock file
    // itself, so this descriptor blocks it exactly as another copy of the game would.
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    EXPECT_THAT(openError(path), HasSubstr("in use by another program"));
    EXPECT_EQ(readFile(path), garbage);
    EXPECT_TRUE(damagedFiles(dir.path()).empty());
    ::close(lock);

    std::string notice;
    auto store = SqliteSaveStore::open(path, &notice); // now judged damaged and kept aside
    EXPECT_THAT(notice, HasSubstr("damaged"));
    EXPECT_EQ(damagedFiles(dir.path()).size(), 1u);
    // Opened without O_CREAT, so this also shows that the lock file exists while the store is
    // open.
    const int other = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // LOCK_NB makes flock return an error at once; without it the test would wait forever for a
    // lock that its own store holds.
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0) << "held by the open store";
    store.reset();
    EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0) << "released with the store";
    ::close(other);
}

TEST(SqliteSaveStore, UnusablePathGivesClearError) {
    const TempDir dir;
    writeFile(dir / "file", "not a folder");
    fs::create_directory(dir / "folder");
    // In the first path a regular file stands where a folder is needed; in the second the path
    // itself is a folder. Both must give an error that names the path, and neither may be moved
    // aside as damage.
    for (const fs::path& path : {dir / "file/save.db", dir / "folder"}) {
        SCOPED_TRACE(path);
        EXPECT_THAT(openError(path), HasSubstr(path.string()));
    }
    EXPECT_EQ(readFile(dir / "file"), "not a folder");
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(damagedFiles(dir.path()).empty());
}

// What a later version might add to a save; this version ignores it.
const std::vector<std::pair<std::string, std::string>> kLaterAdditions{
    {"a table", "CREATE TABLE achievements (name TEXT PRIMARY KEY, at INTEGER);"},
    {"a column", "ALTER TABLE save_values ADD COLUMN saved_at INTEGER;"},
    {"an index", "CREATE INDEX by_type ON save_values (type);"},
    {"a trigger", "CREATE TABLE log (key TEXT); CREATE TRIGGER logged AFTER UPDATE ON save_values "
                  "BEGIN INSERT INTO log VALUES (new.key); END;"},
    {"a view", "CREATE VIEW arrays AS SELECT key FROM save_values WHERE type = 'int_array';"},
};

// A later version's save is refused before anything else is looked at, whatever it added,
// and left as it is: that version may still want it.
TEST(SqliteSaveStore, NewerVersionsSaveGivesClearErrorAndIsLeftAlone) {
    std::vector<std::pair<std::string, std::string>> cases{{"only its version", ""}};
    cases.insert(cases.end(), kLaterAdditions.begin(), kLaterAdditions.end());
    for (const auto& [name, sql] : cases) {
        SCOPED_TRACE(name);
        const TempDir dir;
        const fs::path path = dir / "save.db";
        openClean(path)->saveInt("songs", 2);
        runSql(path, (sql + "PRAGMA user_version = 2;").c_str());
        // Taken after the edit and before the refused open, so the comparison below shows what
        // that open alone did to the file.
        const std::string bytes = readFile(path);

        const std::string error = openError(path);
        EXPECT_EQ(error,
                  "The save file " + path.string() + " was written by a newer version of the game");
        EXPECT_TRUE(damagedFiles(dir.path()).empty());
        EXPECT_TRUE(sameBytes(readFile(path), bytes));
        // SQLite can create a journal merely by working with a database, so a file left here would
        // mean that the refused open had not kept its hands off.
        EXPECT_FALSE(fs::exists(path.string() + "-wal"));
    }
}

// The same additions as above, but with the version number left alone: the save must open without
// a notice and stay fully usable.
TEST(SqliteSaveStore, WhatTheGameDoesNotUseIsNoDamage) {
    for (const auto& [name, sql] : kLaterAdditions) {
        SCOPED_TRACE(name);
        const TempDir dir;
        const fs::path path = dir / "save.db";
        openClean(path)->saveInt("songs", 2);
        runSql(path, sql.c_str());
        {
            auto store = openClean(path);
            EXPECT_EQ(store->loadInt("songs", 0), 2);
            // Changes a row that already exists, so the store has to write with the extra column,
            // index or trigger in place, not just read past it.
            store->saveInt("songs", 3);
        }
        EXPECT_EQ(openClean(path)->loadInt("songs", 0), 3);
        EXPECT_TRUE(damagedFiles(dir.path()).empty());
    }
}

// Without its lock a second copy could play on the same save: a lock file that cannot be
// taken stops the start, and a link is never followed.
TEST(SqliteSaveStore, ALockFileThatCannotBeTakenStopsTheStart) {
    // Each case puts something else where the lock file belongs. The second argument of make is a
    // path outside the lock itself that the links point to.
    struct Case {
        std::string name;
        void (*make)(const fs::path& lock, const fs::path& elsewhere);
        std::string says;
    };
    const std::vector<Case> cases{
        {"a folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); },
         "is a folder"},
        {"a link to nothing",
         [](const fs::path& lock, const fs::path& elsewhere) {
             fs::create_symlink(elsewhere, lock);
         },
         "is a symbolic link"},
        {"a link to a file",
         [](const fs::path& lock, const fs::path& elsewhere) {
             writeFile(elsewhere, "");
             fs::create_symlink(elsewhere, lock);
         },
         "is a symbolic link"},
        {"a FIFO",
         [](const fs::path& lock, const fs::path&) { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); },
         "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const fs::path path = dir / "save.db";
        openClean(path)->saveInt("songs", 2);
        // Opening the save above made an ordinary lock file; it has to go before the case can put
        // its own object at that path.
        fs::remove(path.string() + ".lock");
        const std::string bytes = readFile(path);
        const fs::path lock = path.string() + ".lock", elsewhere = dir / "elsewhere";
        c.make(lock, elsewhere);
        // False for the link to nothing and true for the link to a file. Comparing it again after
        // the open shows that no file was created at the far end of the link.
        const bool elsewhereExisted = fs::exists(elsewhere);

        // The whole message is compared, so it must name both the save and the lock file as well
        // as the reason.
        EXPECT_EQ(openError(path), "Cannot lock the save file " + path.string() +
                                       ": its lock file " + lock.string() + " " + c.says);
        EXPECT_TRUE(sameBytes(readFile(path), bytes));
        EXPECT_EQ(fs::exists(elsewhere), elsewhereExisted) << "nothing created through the link";
        EXPECT_TRUE(damagedFiles(dir.path()).empty());
    }
}

// XDG_DATA_HOME wins if it is an absolute path; unset, empty or relative, it gives way to
// .local/share under the home folder. The home folder may be missing as long as it is not needed.
TEST(DefaultSavePath, FollowsTheDataHomeConvention) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    for (const Case& c : {Case{"/data", "/home/ann", "/data/riffhouse/save.db"},
                          Case{nullptr, "/home/ann", "/home/ann/.local/share/riffhouse/save.db"},
                          Case{"", "/home/ann", "/home/ann/.local/share/riffhouse/save.db"},
                          Case{"relative", "/home/ann", "/home/ann/.local/share/riffhouse/save.db"},
                          Case{"/data", nullptr, "/data/riffhouse/save.db"}}) {
        EXPECT_EQ(defaultSavePathFor(c.xdgDataHome, c.home), fs::path(c.expected));
    }
    // With neither variable usable there is no place to save, and an error is better than a path
    // relative to wherever the game was started.
    EXPECT_THROW(defaultSavePathFor(nullptr, nullptr), SaveStoreError);
    EXPECT_THROW(defaultSavePathFor("", ""), SaveStoreError);
}

// Saves and dies at once, skipping every destructor.
// The child saves two values, passes a frame's end and start as the game would, and dies
// without closing the store.
struct Frame {
    const char* name;
    bool step; // the frame made a purchase
    bool kept;
};

void saveAndDie(const fs::path& path, const Frame& frame) {
    // An interval of one hour keeps the writer from committing on its own while the child runs, so
    // only the step can bring the values to the disk.
    auto store = SqliteSaveStore::open(path, nullptr, kShortBusyTimeout, std::chrono::hours(1));
    store->saveInt("songs", 7);
    store->saveIntArray("levels", {1, 2, 3});
    if (frame.step) store->commitStep();
    store->afterFrame();
    store->beforeFrame();
    // Without _Exit the store's destructor would run and could write the batch, and the case
    // without a step would no longer show anything.
    std::_Exit(0);
}

TEST(SqliteSaveStoreDeathTest, AStepIsOnTheDiskWhenTheNextFrameBeginsOtherSavesFollowLater) {
    for (const Frame& frame : {Frame{"a step", true, true}, Frame{"no step", false, false}}) {
        SCOPED_TRACE(frame.name);
        const TempDir dir;
        const fs::path path = dir / "save.db";
        // Leaves a known earlier value, so the result tells a lost save (1) from a kept one (7)
        // and from a lost file (0).
        openClean(path)->saveInt("songs", 1);
        EXPECT_EXIT(saveAndDie(path, frame), testing::ExitedWithCode(0), "");
        auto store = openClean(path);
        EXPECT_EQ(store->loadInt("songs", 0), frame.kept ? 7 : 1);
        const std::vector<int32_t> levels =
            frame.kept ? std::vector<int32_t>{1, 2, 3} : std::vector<int32_t>{};
        // Both keys were saved in the same frame, so they must be kept or lost together; a mix
        // would mean that half a frame was written.
        EXPECT_EQ(store->loadIntArray("levels", {}), levels);
    }
}

// Runs in the child. It reports through its exit code whether the 20 ms interval led to a commit:
// 0 if so, 1 if the deadline passed first.
void saveAndWait(const fs::path& path) {
    auto store =
        SqliteSaveStore::open(path, nullptr, kShortBusyTimeout, std::chrono::milliseconds(20));
    store->saveInt("songs", 7);
    store->afterFrame();
    // No flush and no further frame: only the writer's own interval commits the batch. The
    // deadline only turns a commit that never comes into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (store->committedBatches() < 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::_Exit(store->committedBatches() < 1 ? 1 : 0);
}

TEST(SqliteSaveStoreDeathTest, SavesWithoutAStepReachTheDiskWithinTheInterval) {
    const TempDir dir;
    const fs::path path = dir / "save.db";
    openClean(path)->saveInt("songs", 1);
    // The exit code covers the store's own count of batches; the load after it checks that the
    // counted batch is really in the file.
    EXPECT_EXIT(saveAndWait(path), testing::ExitedWithCode(0), "");
    EXPECT_EQ(openClean(path)->loadInt("songs", 0), 7);
}

// A signal from outside comes to the process, which ends by it; a crash comes to the thread
// (not SEGV here: the address sanitizer ends a process that gets one its own way).
void sendAndWait(int signal) {
    // SIGQUIT, SIGABRT and SIGILL dump core by default; a limit of zero keeps the tests from
    // leaving core files behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // raise sends the signal to the calling thread, as a crash would, while kill sends it to the
    // process, where any thread that does not block it may receive it.
    if (signal == SIGILL || signal == SIGABRT) raise(signal);
    kill(getpid(), signal);
    // The signal may be taken by another thread, and pause can return before the process has
    // ended. Returning from here would destroy the store, which could write the value of the
    // unfinished frame.
    for (;;)
        pause();
}

void saveAndSignal(const fs::path& path, int signal) {
    auto store = SqliteSaveStore::open(path, nullptr, kShortBusyTimeout, std::chrono::hours(1));
    store->saveInt("songs", 7);
    store->afterFrame();
    store->saveInt("songs", 8); // the frame under way: not handed over, not written
    sendAndWait(signal);
}

// The file must hold 7, the value of the frame handed over, and not the 8 of the frame under way.
// KilledBySignal also demands that the process still dies by that very signal instead of exiting
// with a code, so whoever started the game sees the true cause.
TEST(SqliteSaveStoreDeathTest, ASignalThatEndsTheGameWritesWhatFramesHandedOverFirst) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGABRT, SIGILL}) {
        SCOPED_TRACE(strsignal(signal));
        const TempDir dir;
        const fs::path path = dir / "save.db";
        openClean(path)->saveInt("songs", 1);
        EXPECT_EXIT(saveAndSignal(path, signal), testing::KilledBySignal(signal), "");
        EXPECT_EQ(openClean(path)->loadInt("songs", 0), 7);
    }
}

// The game thread hands frames of many keys over without a pause, so that a signal is likely
// to come while it holds the writer's lock; another thread sends it, to the process or to a
// thread that never blocked it (one started before the store), and notes how many frames had
// been handed over by then.
constexpr int kKeysPerFrame = 3000;

// Runs in the child and ends only by the signal. The number of frames handed over goes to the
// parent through reportFd, as the child's memory is gone by the time the parent can check.
void handOverUntilSignalled(const fs::path& path, bool toAThreadOfItsOwn, int delayMs,
                            int reportFd) {
    std::atomic<int> handedOver{0};
    std::thread sender([&] {
        // Waits for the first complete frame, so the delay counts from a point where there is
        // something to lose, however long the store took to open.
        while (handedOver.load() == 0)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        // Read before the signal is sent, so it is a lower limit: the game thread may hand over
        // more frames in between. That is why the parent checks for at least this many and not for
        // exactly as many.
        const int before = handedOver.load();
        // Exit code 3 is not a death by SIGTERM, so a report that could not be written fails the
        // parent's check.
        if (write(reportFd, &before, sizeof before) != sizeof before) std::_Exit(3);
        if (toAThreadOfItsOwn)
            raise(SIGTERM); // this thread was started before the store: it blocks nothing
        else
            kill(getpid(), SIGTERM);
        for (;;)
            pause();
    });
    auto store = SqliteSaveStore::open(path, nullptr, kShortBusyTimeout, std::chrono::hours(1));
    std::vector<std::string> keys;
    // Each key is over 200 characters long, so a frame carries more than 600 KB of keys. That
    // stretches the hand-over and makes it likelier that the signal falls into it.
    for (int key = 0; key < kKeysPerFrame; ++key)
        keys.push_back("key" + std::to_string(key) + std::string(200, 'k'));
    for (int frame = 1;; ++frame) {
        for (const std::string& key : keys)
            store->saveInt(key, frame);
        store->afterFrame();
        // Set only after afterFrame has returned, so a frame that is counted has certainly been
        // handed over.
        handedOver.store(frame);
    }
}

TEST(SqliteSaveStoreDeathTest, ASignalDuringAHandOverWritesEverythingHandedOverBeforeIt) {
    // The old handler lost the batch for about one signal to the process in four.
    for (const auto& [toAThreadOfItsOwn, tries] : {std::pair{false, 12}, std::pair{true, 4}}) {
        // Steps the delay by 5 ms, from 5 to 60 for the process and from 5 to 20 for the thread,
        // so that signals hit different moments of a frame.
        for (int delayMs = 5; delayMs <= 5 * tries; delayMs += 5) {
            SCOPED_TRACE(testing::Message()
                         << (toAThreadOfItsOwn ? "to a thread" : "to the process") << " after "
                         << delayMs << " ms");
            const TempDir dir;
            const fs::path path = dir / "save.db";
            int report[2];
            ASSERT_EQ(pipe(report), 0);
            EXPECT_EXIT(handOverUntilSignalled(path, toAThreadOfItsOwn, delayMs, report[1]),
                        testing::KilledBySignal(SIGTERM), "");
            // The parent must close its own writing end. Otherwise a child that died before
            // reporting would leave the read below waiting forever, instead of returning 0 bytes.
            close(report[1]);
            int before = -1;
            EXPECT_EQ(read(report[0], &before, sizeof before), sizeof before);
            close(report[0]);
            auto store = openClean(path);
            // Each frame stores its own number under every key, so this value names the last frame
            // written. If it is 9 while another key holds 8, a frame was torn in two.
            const int32_t first = store->loadInt("key0" + std::string(200, 'k'), 0);
            EXPECT_GE(first, before) << "frames handed over before the signal were lost";
            for (int key = 1; key < kKeysPerFrame; ++key)
                ASSERT_EQ(store->loadInt("key" + std::to_string(key) + std::string(200, 'k'), 0),
                          first)
                    << "a frame's saves are written whole";
        }
    }
}

// A save that changes nothing writes nothing: the journal does not grow.
TEST(SqliteSaveStore, SavesThatChangeNothingAreNotWritten) {
    const TempDir dir;
    const fs::path path = dir / "save.db";
    auto store = openClean(path);
    store->saveFloat("cash", 2.5f);
    store->saveIntArray("levels", {1, 2});
    // Brings the first values into the journal, so that its size is settled before it is measured.
    store->flush();
    const auto journal = fs::file_size(path.string() + "-wal");
    for (int frame = 0; frame < 50; ++frame) {
        store->saveFloat("cash", 2.5f);
        store->saveIntArray("levels", {1, 2});
        // Asks for a commit on purpose: even a step must not write when its values equal those
        // already saved.
        store->commitStep();
        store->afterFrame();
        store->beforeFrame();
    }
    store->flush();
    EXPECT_EQ(fs::file_size(path.string() + "-wal"), journal);
    store->saveFloat("cash", 3.5f);
    store->flush();
    // Shows that the file size does react to a write; without this, the equality above would also
    // hold if nothing were written at all.
    EXPECT_GT(fs::file_size(path.string() + "-wal"), journal) << "a change is written";
}

// However long the game runs, the journal beside the save stays small, and at quit it is
// folded into the file: the save needs little more disk than it holds.
TEST(SqliteSaveStore, TheJournalStaysSmallAndIsFoldedInAtQuit) {
    const TempDir dir;
    const fs::path path = dir / "save.db", journal = path.string() + "-wal";
    // A limit that 200 commits would exceed if the journal only grew: at 4096 bytes a page and one
    // page a commit, they would add up to about 800 KB.
    constexpr std::uintmax_t kMostJournalBytes = 96 * 1024;
    {
        auto store = openClean(path);
        std::uintmax_t largest = 0;
        for (int frame = 1; frame <= 200; ++frame) {
            store->saveFloat("cash", static_cast<float>(frame));
            store->saveIntArray("itemLevel", std::vector<int32_t>(40, frame));
            store->commitStep();
            store->afterFrame();
            // Waits until the step is on the disk, so the size read next includes this frame's
            // commit.
            store->beforeFrame();
            largest = std::max(largest, fs::file_size(journal));
        }
        EXPECT_LE(largest, kMostJournalBytes);
    }
    // SQLite removes the journal when the last connection closes cleanly, so its absence shows
    // that its content went into the main file and no connection was left open.
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_LE(fs::file_size(path), 16u * 1024);
    auto store = openClean(path);
    EXPECT_EQ(store->loadFloat("cash", 0), 200.0f);
    EXPECT_EQ(store->loadIntArray("itemLevel", {}), std::vector<int32_t>(40, 200));
}

// The disk fills up during play: the commit that no longer fits is rolled back, the game ends
// at the next frame with its one line, and nothing more is written, so the file opens as it
// was. For a step, the next frame is the one right after it; a background batch fails within
// the interval.
constexpr int kFailedAtTheNextFrame = 10;
// The exit code tells the parent when the failure showed up: at frame 0, which is the first one
// after the hand-over, or at a later one.
constexpr int kFailedLater = 11;
// Also used when a store that has failed still accepts a save, so either fault fails the parent's
// check.
constexpr int kNeverFailed = 12;

// Runs in the child and simulates a full disk with a limit on file size. Its exit code says when
// the error arrived, and its standard error carries the message.
void fillTheDiskDuringPlay(const fs::path& path, bool step) {
    constexpr std::chrono::milliseconds kInterval{50};
    auto store = SqliteSaveStore::open(path, nullptr, kShortBusyTimeout, kInterval);
    store->saveInt("songs", 4);
    // Makes 4 the last good commit, the value the parent expects after the failure, and gives the
    // journal the size that becomes the limit.
    store->flush();
    // From here no file may grow: the journal has no room for another page.
    const rlim_t full = fs::file_size(path.string() + "-wal");
    const rlimit limit{full, full};
    // By default SIGXFSZ kills a process that writes past the limit. Ignored, it lets the write
    // fail with an error, as on a full disk, so that the store gets to handle it.
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    store->saveInt("songs", 5);
    store->saveIntArray("levels", {1, 2, 3});
    if (step) store->commitStep();
    store->afterFrame();
    // A hundred frames of 10 ms make about a second, or 20 intervals, which gives a background
    // batch ample time to fail.
    for (int frame = 0; frame < 100; ++frame) {
        try {
            // Inside the try because the writer's failure reaches the game thread through one of
            // these calls. After a step it has to be the beforeFrame of frame 0.
            store->beforeFrame();
            store->saveInt("frame", frame);
            store->afterFrame();
        } catch (const SaveStoreError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            // Nothing more is taken once the store has failed.
            try {
                store->saveInt("songs", 6);
                std::_Exit(kNeverFailed);
            } catch (const SaveStoreError&) {
            }
            std::_Exit(frame == 0 ? kFailedAtTheNextFrame : kFailedLater);
        }
        std::this_thread::sleep_for(kInterval / 5);
    }
    std::_Exit(kNeverFailed);
}

TEST(SqliteSaveStoreDeathTest, ACommitThatFailsEndsTheGameWithItsLineAndIsRolledBack) {
    for (const bool step : {true, false}) {
        SCOPED_TRACE(step ? "a step" : "a background batch");
        const TempDir dir;
        const fs::path path = dir / "save.db";
        openClean(path)->saveInt("songs", 3);
        // The message must name "songs", but may name other keys around it, as a background batch
        // can hold "frame" too. The $ after the line end rules out any further output.
        const std::string line =
            "Cannot save .*\"songs\".* to the save file " + path.string() +
            ": disk I/O error\n$"; // SQLite's words for a file that may not grow
        EXPECT_EXIT(fillTheDiskDuringPlay(path, step),
                    testing::ExitedWithCode(step ? kFailedAtTheNextFrame : kFailedLater),
                    testing::ContainsRegex("^" + line));
        auto store = openClean(path);
        // Not 3, which the flushed 4 replaced, and not 5, which was in the failed commit. "levels"
        // was in that commit as well and must be missing, so nothing of it was kept.
        EXPECT_EQ(store->loadInt("songs", 0), 4) << "the last good commit";
        EXPECT_EQ(store->loadIntArray("levels", {}), std::vector<int32_t>{});
        EXPECT_TRUE(damagedFiles(dir.path()).empty());
    }
}

// Exit codes of the child that opens a save it may not write.
constexpr int kClearError = 0;
constexpr int kOpened = 1;
constexpr int kVagueError = 2;
constexpr int kNoUser = 3;

void openAsUnprivileged(const fs::path& path) {
    // Root may write anything; the check needs an ordinary user.
    constexpr uid_t kNobody = 65534;
    // The group goes first, because a process that has given up root can no longer change it. If
    // either call fails, the child stops with a code of its own, since a check made as root would
    // prove nothing.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) std::_Exit(kNoUser);
    try {
        SqliteSaveStore::open(path, nullptr, kShortBusyTimeout);
    } catch (const SaveStoreError& error) {
        // An error counts as clear if it names the path of the save.
        std::_Exit(std::string(error.what()).find(path.string()) != std::string::npos
                       ? kClearError
                       : kVagueError);
    }
    std::_Exit(kOpened);
}

// Covers a file that cannot be written and a folder in which nothing can be created. The garbage
// case matters most: a damaged file that may not be touched must not be reported as replaced by a
// new game, nor moved aside.
TEST(SqliteSaveStoreDeathTest, ReadOnlySaveGivesClearErrorAndIsLeftAlone) {
    using fs::perms;
    struct Case {
        std::string name;
        bool garbage;
        perms file;
        perms folder;
    };
    // The rights are given to group and others too, because under root the child runs as a
    // different user from the one who made the files.
    const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
    for (const Case& c :
         {Case{"read-only garbage", true, readOnly, perms::all},
          Case{"read-only save", false, readOnly, perms::all},
          Case{"save in a read-only folder", false, perms::all,
               readOnly | perms::owner_exec | perms::group_exec | perms::others_exec}}) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const fs::path path = dir / "save.db";
        if (c.garbage) {
            writeFile(path, garbageBytes());
        } else {
            openClean(path)->saveInt("songs", 5);
        }
        // Read before the rights change, while the parent can surely still read the file.
        const std::string bytes = readFile(path);
        fs::permissions(path, c.file);
        fs::permissions(dir.path(), c.folder);

        EXPECT_EXIT(openAsUnprivileged(path), testing::ExitedWithCode(kClearError), "");

        // Gives the owner write access to the folder again, without which its entries could not be
        // deleted after the test.
        fs::permissions(dir.path(), perms::owner_all);
        EXPECT_TRUE(sameBytes(readFile(path), bytes));
        EXPECT_TRUE(damagedFiles(dir.path()).empty());
    }
}

} // namespace
} // namespace platform
