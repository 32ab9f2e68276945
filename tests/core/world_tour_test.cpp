/*
 * Checks what a world tour takes from a finished run and what it leaves, on an in-memory SQLite
 * store. The helpers save a run through the game's own calls, set out on the next tour and load
 * again. Each builds its own Services, so values pass between them through the store, and a change
 * made only in memory would not reach the checks.
 */
#include "core/save_keys.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/world_tour.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace core {
namespace {

Configuration tourGame() {
    Configuration config;
    // The last venue is index 4, where playToTheStadium puts the band.
    config.levelsConfigs.resize(5);
    config.cashStartCount = 500;
    // The bonuses expected below fit 1 + 0.5 × log10(1 + fans / 1,000,000).
    config.tours = {0.5f, 1e6f};
    return config;
}

struct Tours : ::testing::Test {
    Configuration config = tourGame();
    std::unique_ptr<platform::SqliteSaveStore> store =
        platform::SqliteSaveStore::open(":memory:", nullptr);

    // A new game on the store, loaded as the game loads it.
    std::unique_ptr<Services> load() {
        auto s = std::make_unique<Services>(*store, config);
        s->saves.LoadLocation(3);
        s->saves.LoadPoints(config.cashStartCount);
        return s;
    }

    // A band at the last venue with everything bought, saved as the game saves it.
    void playToTheStadium(Count fans) {
        // Loading first brings in the tour values an earlier setOut left in the store.
        auto s = load();
        s->progress.fans = fans;
        s->progress.cash = 7e9;
        s->progress.popularity = 40;
        s->progress.stats.cashEarned = 9e9;
        s->progress.stats.fansEarned = fans;
        s->progress.locationItemsLevels = {6, 6, 6};
        s->progress.levelNumber = s->progress.sceneNumber = 4;
        s->saves.SavePoints();
        s->saves.SaveLocation();
        for (int member = 0; member < kBandMembers; ++member)
            s->saves.SavePlayer(member, {6, 6}, {6, 6, 6}, true);
        store->saveCount(save_key::songs, 900);
        store->saveBool(save_key::isFirst, false);
    }

    // SaveNextTour writes to the store; load again afterwards to see the new tour.
    void setOut() {
        auto s = load();
        SaveNextTour(*store, config, s->progress.tour, s->progress.fans,
                     s->progress.stats.cashEarned);
    }
};

TEST_F(Tours, TheBonusGrowsByItsStepForEveryTenfoldOfFans) {
    // 9,000,000 fans give 1 + 0.5 × log10(10) = 1.5; a negative count gives 1, as no fans do.
    const struct {
        Count fans;
        double bonus;
    } cases[] = {{0, 1.0}, {9'000'000, 1.5}, {99'000'000, 2.0}, {999'000'000, 2.5}, {-5, 1.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(TourBonusFor(config.tours, c.fans), c.bonus, 1e-9) << c.fans;
}

// The next tour starts from the first venue with the start cash and one member; tours,
// bonus, statistics and the tutorial's end stay.
TEST_F(Tours, SettingOutResetsTheRunAndKeepsWhatLasts) {
    playToTheStadium(99'000'000);
    setOut();

    auto s = load();
    EXPECT_EQ(s->progress.tour.number, 2);
    EXPECT_NEAR(s->progress.tour.bonus, 2.0, 1e-9);
    EXPECT_EQ(s->progress.tour.pastFans, 99'000'000);
    EXPECT_TRUE(s->progress.tour.justStarted);
    EXPECT_EQ(s->progress.fans, 0);
    EXPECT_EQ(s->progress.cash, 500);
    EXPECT_EQ(s->progress.popularity, 1);
    EXPECT_EQ(s->progress.sceneNumber, 0);
    EXPECT_EQ(s->progress.levelNumber, 0);
    EXPECT_EQ(s->progress.locationItemsLevels, std::vector<int>(3, 0));
    // Every member was saved active with levels of 6, so the zeros and the single active member
    // come from setting out.
    for (int member = 0; member < kBandMembers; ++member) {
        EXPECT_EQ(s->saves.LoadPlayer(member).isActive, member == 0) << member;
        EXPECT_EQ(s->saves.LoadPlayer(member).playerType, static_cast<PlayerType>(member));
        EXPECT_EQ(s->saves.LoadInstrum(member, 3), std::vector<int>(3, 0)) << member;
        EXPECT_EQ(s->saves.LoadStyle(member, 2), std::vector<int>(2, 0)) << member;
    }
    // The default is 0, so -1 must have been written; a missing key would fail here.
    EXPECT_EQ(store->loadInt(save_key::recSong, 0), -1);
    EXPECT_EQ(s->progress.stats.cashEarned, 9e9);
    EXPECT_EQ(s->progress.stats.fansEarned, 99'000'000);
    EXPECT_EQ(s->progress.tour.cashEarnedBefore, 9e9);
    EXPECT_EQ(store->loadCount(save_key::songs, 0), 900);
    EXPECT_FALSE(store->loadBool(save_key::isFirst, true));
}

// The bonus counts the fans of every finished tour, not a product of bonuses: the fans of a
// later tour already carry the bonus, and multiplying would run away.
TEST_F(Tours, EachTourAddsItsFansToTheBonus) {
    // Together 9,000,000 fans give 1.5. Multiplying the two tours' own bonuses, about 1.35 and
    // 1.39, would give about 1.87.
    playToTheStadium(4'000'000);
    setOut();
    playToTheStadium(5'000'000);
    setOut();

    auto s = load();
    EXPECT_EQ(s->progress.tour.number, 3);
    EXPECT_EQ(s->progress.tour.pastFans, 9'000'000);
    EXPECT_NEAR(s->progress.tour.bonus, 1.5, 1e-9);
}

TEST_F(Tours, TheBonusMultipliesFansPerSongAndIncome) {
    playToTheStadium(99'000'000);
    setOut();
    auto s = load();
    s->progress.fans = 1000;
    s->progress.popularity = 3;
    // The finished tour left a bonus of 2, so 10 × popularity 3 × 2 = 60.
    EXPECT_NEAR(s->SongFans(10), 60, 1e-9);
    EXPECT_NEAR(s->Income(2), CashBySecFormula(2, 1000, config.cashLocationAddCoef) * 2, 1e-9);
}

TEST_F(Tours, ValuesNoGameSavesLoadAsTheNearestItCould) {
    const struct {
        int tour;
        double bonus;
        int tourWanted;
        double bonusWanted;
    } cases[] = {{0, 0.5, 1, 1.0},
                 {-3, std::numeric_limits<double>::quiet_NaN(), 1, 1.0},
                 {kMostTours + 1, 1e308, kMostTours, 1e300},
                 {4, 2.25, 4, 2.25}};
    // Both keys are overwritten each round, so one store serves all cases. NaN compares false with
    // any bound, so a plain clamp would let it through.
    for (const auto& c : cases) {
        store->saveInt(save_key::tour, c.tour);
        store->saveDouble(save_key::tourBonus, c.bonus);
        auto s = load();
        EXPECT_EQ(s->progress.tour.number, c.tourWanted) << c.tour;
        EXPECT_EQ(s->progress.tour.bonus, c.bonusWanted) << c.bonus;
    }
}

} // namespace
} // namespace core
