/*
 * Checks how amounts and countdowns are written as text, the cost and income formulas, and how
 * Services saves and loads a game. Most save tests run Services over RecordingStore, which holds
 * the values in memory and logs the writes, so both the stored state and the order of the keys can
 * be compared. Loading tests fill the store first, by hand or through another Services, and then
 * call the Load methods with the sizes and starting cash they should fall back on. One test
 * repeats the new game on the SQLite store.
 */
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "platform/save_store.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace core {
namespace {

// A configuration of the given number of venues; the default highest item level.
Configuration venues(std::size_t count) {
    // The venues are left at their default values, since these tests depend only on how many there
    // are.
    Configuration config;
    config.levelsConfigs.resize(count);
    return config;
}

const Configuration& fiveVenues() {
    // Built on the first call and kept until the program ends, so a Services may refer to it for
    // its whole life.
    static const Configuration config = venues(5);
    return config;
}

using testing::ElementsAre;

// A save store in a map that also records every save, in order, as "key=value".
class RecordingStore : public platform::SaveStore {
public:
    using Value = std::variant<bool, int32_t, int64_t, float, double, std::vector<int32_t>>;
    // The variant remembers the type a value was saved with, and a load has to ask for that type.
    std::map<std::string, Value> values;
    // Repeated saves of a key stay here as separate entries, while the map keeps just the last
    // value.
    std::vector<std::string> saves;

    bool loadBool(const std::string& key, bool fallback) override { return load(key, fallback); }
    int32_t loadInt(const std::string& key, int32_t fallback) override {
        return load(key, fallback);
    }
    float loadFloat(const std::string& key, float fallback) override { return load(key, fallback); }
    // As the real store: counts and amounts saved in the narrower type read unchanged.
    int64_t loadCount(const std::string& key, int64_t fallback) override {
        // Without this branch a count stored as int32_t would reach std::get<int64_t> in load(),
        // which throws std::bad_variant_access.
        if (const auto found = values.find(key);
            found != values.end() && std::holds_alternative<int32_t>(found->second))
            return std::get<int32_t>(found->second);
        return load(key, fallback);
    }
    double loadDouble(const std::string& key, double fallback) override {
        // The same widening for amounts: a stored float is returned as a double instead of
        // throwing in load().
        if (const auto found = values.find(key);
            found != values.end() && std::holds_alternative<float>(found->second))
            return std::get<float>(found->second);
        return load(key, fallback);
    }
    std::vector<int32_t> loadIntArray(const std::string& key,
                                      std::vector<int32_t> fallback) override {
        return load(key, std::move(fallback));
    }

    void saveBool(const std::string& key, bool value) override {
        save(key, value, value ? "true" : "false");
    }
    void saveInt(const std::string& key, int32_t value) override {
        save(key, value, fmt::format("{}", value));
    }
    void saveFloat(const std::string& key, float value) override {
        save(key, value, fmt::format("{}", value));
    }
    void saveCount(const std::string& key, int64_t value) override {
        save(key, value, fmt::format("{}", value));
    }
    void saveDouble(const std::string& key, double value) override {
        save(key, value, fmt::format("{}", value));
    }
    void saveIntArray(const std::string& key, const std::vector<int32_t>& value) override {
        // {3, 0, 1} is logged as "[3,0,1]" and an empty list as "[]".
        save(key, value, fmt::format("[{}]", fmt::join(value, ",")));
    }
    // Logged among the keys, so a commit would show up in the lists the save tests compare. Those
    // lists hold no "step": SavePoints, SaveLocation, SavePlayer and SaveScene do not commit by
    // themselves.
    void commitStep() override { saves.push_back("step"); }

private:
    // A missing key gives the fallback. A key stored under another type throws, so a save and a
    // load that disagree about the type fail the test.
    template <class T> T load(const std::string& key, T fallback) const {
        const auto found = values.find(key);
        return found == values.end() ? fallback : std::get<T>(found->second);
    }
    void save(const std::string& key, Value value, const std::string& shown) {
        values[key] = std::move(value);
        saves.push_back(key + "=" + shown);
    }
};

TEST(ConvertThousand, WritesThousandsAndMillionsWithOneDecimal) {
    // Up to 999.99 digits are cut off, not rounded: 999.99 gives "999.9" and -50.37 gives "-50.3".
    // From 1000 on the scaled number is rounded, so 999999 becomes 999.999 and then "1000.0K". An
    // amount that is cut down to zero loses its sign, as -0.04 shows.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {12.34f, "12.3"},
        {999.99f, "999.9"},
        {-50.37f, "-50.3"},
        {1000.0f, "1.0K"},
        {1500.0f, "1.5K"},
        {999999.0f, "1000.0K"},
        {1000000.0f, "1000.0K"}, // exactly a thousand thousands: not above it
        {1000100.0f, "1.0M"},
        {2500000.0f, "2.5M"},
        {3.5e12f, "3500000.0M"},
        {-0.04f, "0"},
        {0.5f, "0.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertThousand(c.value, NumberFormat{}), c.text) << c.value;
}

TEST(ConvertThousand, RoundsHalfAwayFromZeroOnTheDigitsShown) {
    // Exact halves, which fmt alone rounds to even, and 1.05f, which lies just below 1.05.
    EXPECT_EQ(ConvertThousand(1250.0f, NumberFormat{}), "1.3K");
    // 2.25 is also an exact half; rounding to even would give "2.2M".
    EXPECT_EQ(ConvertThousand(2250000.0f, NumberFormat{}), "2.3M");
    EXPECT_EQ(ConvertThousand(1050.0f, NumberFormat{}), "1.1K");
    // 999.95 rounds up to 1000.0 but keeps its K, because the suffix is chosen from the amount
    // before rounding.
    EXPECT_EQ(ConvertThousand(999950.0f, NumberFormat{}), "1000.0K");
    // 1.249 is rounded once, straight to one decimal. Rounding it to 1.25 first and then again
    // would give "1.3K".
    EXPECT_EQ(ConvertThousand(1249.0f, NumberFormat{}), "1.2K");
}

TEST(ConvertThousand, UsesTheGamesDecimalSeparator) {
    RecordingStore store;
    Services comma(store, fiveVenues());
    // The separator belongs to the format inside this Services, so changing it here must not reach
    // the second one below.
    comma.numberFormat.decimalSeparator = ",";
    EXPECT_EQ(comma.numberFormat.ConvertThousand(1500.0f), "1,5K");
    EXPECT_EQ(comma.numberFormat.ConvertThousand(12.34f), "12,3");
    EXPECT_EQ(comma.numberFormat.ConvertThousand(2500000.0f), "2,5M");

    Services dot(store, fiveVenues()); // another game in the same process keeps its own format
    EXPECT_EQ(dot.numberFormat.ConvertThousand(1500.0f), "1.5K");
}

// A negative amount is not above a thousand, so it gets no K or M however large it is.
TEST(ConvertThousand, TruncatesLargeNegativeAmountsInsteadOfWrapping) {
    // A price minus far more cash: ten times the amount does not fit a 32-bit integer.
    EXPECT_EQ(ConvertThousand(-5e9f, NumberFormat{}), "-5e+09");
}

TEST(ConvertThousand, ShortScaleAndScientificWriteThreeTruncatedDigits) {
    // Three digits are kept and the rest cut off: 999'999 is "999K", not "1.00M". After No the
    // short scale goes on with letter pairs, one for each further factor of a thousand. 1e33 is
    // "aa" and 1e36 is "ab"; 1e300 lies (300 - 33) / 3 = 89 steps after "aa", and 89 = 3 × 26 + 11
    // gives the fourth and the twelfth letter, "dl".
    const struct {
        double value;
        const char* shortScale;
        const char* scientific;
    } cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {12.34, "12.3", "12.3"},
        {1000, "1.00K", "1.00e3"},
        {1999, "1.99K", "1.99e3"}, // never more than the player holds
        {12'345, "12.3K", "1.23e4"},
        {999'999, "999K", "9.99e5"},
        {1'000'000, "1.00M", "1.00e6"},
        {2.5e9, "2.50B", "2.50e9"},
        {1e12, "1.00T", "1.00e12"},
        {4.56e15, "4.56Qa", "4.56e15"},
        {1e18, "1.00Qi", "1.00e18"},
        {1e21, "1.00Sx", "1.00e21"},
        {1e24, "1.00Sp", "1.00e24"},
        {1e27, "1.00Oc", "1.00e27"},
        {1e30, "1.00No", "1.00e30"},
        {1e33, "1.00aa", "1.00e33"},
        {7.89e36, "7.89ab", "7.89e36"},
        {1e300, "1.00dl", "1.00e300"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertThousand(c.value, NumberFormat{".", NumberStyle::shortScale}),
                  c.shortScale)
            << c.value;
        EXPECT_EQ(ConvertThousand(c.value, NumberFormat{".", NumberStyle::scientific}),
                  c.scientific)
            << c.value;
    }
    // The separator applies to the other styles too, and the two decimals stay even when the last
    // is zero.
    EXPECT_EQ(ConvertThousand(1500, NumberFormat{",", NumberStyle::shortScale}), "1,50K");
}

TEST(ConvertThousand, StylesRoundTripThroughTheirNames) {
    for (NumberStyle style :
         {NumberStyle::thousands, NumberStyle::shortScale, NumberStyle::scientific})
        EXPECT_EQ(numberStyleNamed(name(style)), style);
    // An unknown name gives an empty optional, so the caller decides which style to use instead.
    EXPECT_EQ(numberStyleNamed("metric"), std::nullopt);
}

TEST(Countdown, ShowsMinutesAndSecondsRoundedUp) {
    // Part of a second counts as a whole one, so 9.2 shows 0:10. Minutes run past 59 without
    // turning into hours, and negative time shows as zero.
    EXPECT_EQ(Countdown(0), "0:00");
    EXPECT_EQ(Countdown(9.2), "0:10");
    EXPECT_EQ(Countdown(75), "1:15");
    EXPECT_EQ(Countdown(3600), "60:00");
    EXPECT_EQ(Countdown(-3), "0:00");
}

TEST(ServicesFormulas, MultiplyInTheStatedOrder) {
    // The middle argument multiplies the whole cost, so level 0 costs nothing whatever the base;
    // 400 × 2 × 1.5 gives the 1200 below.
    EXPECT_EQ(CostFormula(100.0f, 0, 1.5f), 0.0f);
    EXPECT_EQ(CostFormula(400.0f, 2, 1.5f), 1200.0f);
    // (7 × 0.1) × 1.5 in floats; the other orders give 1.05000007.
    EXPECT_EQ(CostFormula(0.1f, 7, 1.5f), 1.04999995f);

    EXPECT_EQ(CashBySecFormula(1.0f, 1000, 2.0f), 2000.0f);
    EXPECT_EQ(CashBySecFormula(3.0f, 1000, 2.0f), 6000.0f);
    // Income in doubles: fans past what a float counts exactly still earn each their share.
    EXPECT_EQ(CashBySecFormula(1.0, 16'777'217, 1.0), 16'777'217.0);
    // 2 × 2^40 = 2^41. Count{1} makes the shift happen in the wider type; a plain 1 is an int,
    // which cannot be shifted by 40 on platforms with 32-bit ints.
    EXPECT_EQ(CashBySecFormula(2.0, Count{1} << 40, 1.0), 2199023255552.0);
}

TEST(ServicesSave, WritesEachGroupOfKeysInOrder) {
    RecordingStore store;
    Services services(store, fiveVenues());
    services.progress.fans = 120;
    services.progress.cash = 99.5f;
    services.progress.popularity = 1.25f;
    services.progress.locationItemsLevels = {3, 0, 1};
    services.progress.levelNumber = 2;
    services.progress.sceneNumber = 2;

    services.saves.SavePoints();
    services.saves.SaveLocation();
    // The arguments are the member's index, style levels, instrument levels and whether the member
    // is active. The index ends each key, as in "stl3", and is also the kind stored under "plr3".
    services.saves.SavePlayer(3, {1, 2}, {4}, true);

    EXPECT_THAT(store.saves, ElementsAre("funs=120", "cash=99.5", "pop=1.25", "played=0",
                                         "fansEarned=0", "cashEarned=0", "bestSong=0",
                                         "adsWatched=0", "itemLevel=[3,0,1]", "level=2", "scene=2",
                                         "stl3=[1,2]", "inst3=[4]", "plr3=3", "act3=true"));
}

TEST(ServicesSave, SaveSceneAdvancesUntilTheLastLocationAndAlwaysSaves) {
    RecordingStore store;
    // Two venues make location 1 the last, so one SaveScene is enough to reach it.
    const Configuration twoVenues = venues(2);
    Services services(store, twoVenues);

    services.saves.SaveScene();
    EXPECT_EQ(services.progress.sceneNumber, 1);
    EXPECT_EQ(services.progress.levelNumber, 1);

    // Drops the first call's entries, so the list below shows that the second call writes all
    // three keys although nothing has changed.
    store.saves.clear();
    services.saves.SaveScene(); // at the last location
    EXPECT_EQ(services.progress.sceneNumber, 1);
    EXPECT_EQ(services.progress.levelNumber, 1);
    EXPECT_THAT(store.saves, ElementsAre("itemLevel=[]", "level=1", "scene=1"));
}

TEST(ServicesLoad, NewGameStartsFromTheDefaults) {
    RecordingStore store;
    Services services(store, fiveVenues());
    // The argument is the number of item levels wanted; with nothing stored, the list comes back
    // as that many zeros.
    services.saves.LoadLocation(8);
    services.saves.LoadPoints(500.0f);

    EXPECT_EQ(services.progress.cash, 500.0f);
    EXPECT_EQ(services.progress.fans, 0);
    EXPECT_EQ(services.progress.popularity, 1.0f);
    EXPECT_EQ(services.progress.sceneNumber, 0);
    EXPECT_EQ(services.progress.levelNumber, 0);
    EXPECT_EQ(services.progress.locationItemsLevels, std::vector<int>(8, 0));
    for (int id = 0; id < 8; ++id) {
        const PlayerLoadedData member = services.saves.LoadPlayer(id);
        EXPECT_EQ(member.playerType, static_cast<PlayerType>(id));
        // A new game starts with just the first member active.
        EXPECT_EQ(member.isActive, id == 0) << id;
    }
    EXPECT_EQ(services.saves.LoadInstrum(2, 3), std::vector<int>(3, 0));
    EXPECT_TRUE(store.saves.empty()) << "loading writes nothing";
}

TEST(ServicesLoad, ReadsBackWhatWasSaved) {
    RecordingStore store;
    Services saved(store, fiveVenues());
    saved.progress.fans = 42;
    saved.progress.cash = 1234.5f;
    saved.progress.popularity = 2.5f;
    saved.progress.locationItemsLevels = {4, 2};
    // Moves the location from 0 to 1 and writes the item levels along with it; the points need
    // their own call.
    saved.saves.SaveScene();
    saved.saves.SavePoints();
    saved.saves.SavePlayer(2, {1, 0, 3}, {2, 2, 2}, true);

    // A second Services over the same store starts with fresh progress, so what it shows below can
    // only have come from the store. The load also fails if a key was saved under a type that its
    // loader does not ask for.
    Services loaded(store, fiveVenues());
    loaded.saves.LoadLocation(2);
    // The 500 is only for a new game and must give way to the stored 1234.5.
    loaded.saves.LoadPoints(500.0f);
    EXPECT_EQ(loaded.progress.fans, 42);
    EXPECT_EQ(loaded.progress.cash, 1234.5f);
    EXPECT_EQ(loaded.progress.popularity, 2.5f);
    EXPECT_EQ(loaded.progress.sceneNumber, 1);
    EXPECT_EQ(loaded.progress.levelNumber, 1);
    EXPECT_EQ(loaded.progress.locationItemsLevels, (std::vector<int>{4, 2}));
    EXPECT_EQ(loaded.saves.LoadStyle(2, 3), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(loaded.saves.LoadInstrum(2, 3), (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(loaded.saves.LoadPlayer(2).isActive);
}

TEST(ServicesLoad, PadsShortStoredArraysAndKeepsLongOnes) {
    RecordingStore store;
    // One stored level is filled up with zeros to the three asked for, while the four in "inst1"
    // all survive a request for three. Nothing a player has saved is cut off.
    store.values["stl1"] = std::vector<int32_t>{3};
    store.values["inst1"] = std::vector<int32_t>{1, 2, 3, 4};
    store.values["itemLevel"] = std::vector<int32_t>{5, 6};
    Services services(store, fiveVenues());

    EXPECT_EQ(services.saves.LoadStyle(1, 3), (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(services.saves.LoadInstrum(1, 3), (std::vector<int>{1, 2, 3, 4}));
    services.saves.LoadLocation(8);
    EXPECT_EQ(services.progress.locationItemsLevels, (std::vector<int>{5, 6, 0, 0, 0, 0, 0, 0}));
}

TEST(ServicesLoad, KeepsASavedLocationWithinTheLocationsThereAre) {
    RecordingStore store;
    // The type is spelled out so that the variant holds the int32_t that loadInt asks for. With
    // five venues the valid numbers are 0 to 4, so 7 becomes 4 and -1 becomes 0, each field on its
    // own.
    store.values["scene"] = int32_t{7};
    store.values["level"] = int32_t{-1};
    Services services(store, fiveVenues());
    services.saves.LoadLocation(0);
    EXPECT_EQ(services.progress.sceneNumber, 4);
    EXPECT_EQ(services.progress.levelNumber, 0);
}

TEST(ServicesLoad, NewGameOnTheRealStore) {
    std::string notice;
    // ":memory:" is SQLite's name for a database held only in memory, so the test starts empty and
    // leaves no file behind. The store is declared before the Services that uses it and so is
    // destroyed after it.
    auto store = platform::SqliteSaveStore::open(":memory:", &notice);
    Services services(*store, fiveVenues());
    services.saves.LoadLocation(8);
    services.saves.LoadPoints(500.0f);

    EXPECT_EQ(services.progress.cash, 500.0f);
    EXPECT_EQ(services.progress.fans, 0);
    EXPECT_EQ(services.progress.popularity, 1.0f);
    EXPECT_EQ(services.progress.sceneNumber, 0);
    EXPECT_EQ(services.progress.locationItemsLevels, std::vector<int>(8, 0));
    EXPECT_TRUE(services.saves.LoadPlayer(0).isActive);
    EXPECT_FALSE(services.saves.LoadPlayer(5).isActive);
    EXPECT_EQ(services.saves.LoadPlayer(5).playerType, PlayerType::DancerThird);
}

} // namespace
} // namespace core

namespace core {
namespace {

TEST(ServicesLoad, AStoredKindThatNamesNoMemberFallsBackToTheIndex) {
    RecordingStore store;
    // 99 and -1 are no PlayerType, so each member falls back to the kind with its own index: 2 is
    // DJMixerPlayer and 3 is DancerFirst.
    store.saveInt("plr2", 99);
    store.saveInt("plr3", -1);
    store.saveInt("plr4", 5); // another member's kind is still a member: kept as stored
    Services services(store, fiveVenues());
    EXPECT_EQ(services.saves.LoadPlayer(2).playerType, PlayerType::DJMixerPlayer);
    EXPECT_EQ(services.saves.LoadPlayer(3).playerType, PlayerType::DancerFirst);
    EXPECT_EQ(services.saves.LoadPlayer(4).playerType, PlayerType::DancerThird);
}

} // namespace
} // namespace core
