// Earnings while away in the whole game: when the welcome-back panel shows, what it offers,
// and that its cash comes exactly once.

#include "app/game_session.hpp"
#include "app/wall_clock.hpp"
#include "core/save_keys.hpp"
#include "core/tuning_loader.hpp"
#include "core/ui_objects.hpp"
#include "economy/welcome_back_menu.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

// A whole minute, as saves keep the time.
constexpr double kNow = 30'000'000.0 * 60;
// The clock runs in seconds and savedAt counts minutes; both constants are the same moment.
constexpr int kNowMinute = 30'000'000;

// Sessions run on one store and a clock that moves only when a test moves it. They work on both,
// so game is declared last and destroyed first.
struct AwayGame : ::testing::Test {
    std::unique_ptr<platform::SqliteSaveStore> store =
        platform::SqliteSaveStore::open(":memory:", nullptr);
    platform::RecordingAnalytics analytics;
    core::Tuning tuning = core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");
    app::WallClock clock = app::WallClock::stepped(kNow);
    std::unique_ptr<app::GameSession> game;

    AwayGame() {
        store->saveBool(core::save_key::isFirst, false);
        // 1000 fans and no decoration earn 1000 × 2 a second.
        store->saveInt(core::save_key::funs, 1000);
        // Set over the loaded tuning so that the expected amounts don't depend on its values for
        // these three.
        tuning.config.awayIncomeShare = 0.5f;
        tuning.config.awayIncomeCapHours = 2;
        tuning.config.awayMinMinutes = 5;
    }
    void savedMinutesAgo(int minutes) {
        store->saveInt(core::save_key::savedAt, kNowMinute - minutes);
    }
    // The first frame is run here so that a due panel is up when a test looks.
    void start() {
        app::SessionServices services{*store, analytics};
        services.clock = &clock;
        game = std::make_unique<app::GameSession>(tuning, services, 1);
        game->frame(1.0f / 60);
    }
    // The old session ends first; plain assignment would build the new one while the old still has
    // the store.
    void restart() {
        game.reset();
        start();
    }
    game::WelcomeBackMenu& menu() { return *game->mainScene().ui->welcomeBackMenu; }
    std::optional<float> offered() {
        if (!menu().IsShown()) return std::nullopt;
        return menu().earnings;
    }
};

TEST_F(AwayGame, ThePanelOffersAShareOfTheIncomeForTheTimeAwayUpToTheCap) {
    struct Case {
        const char* what;
        std::optional<int> minutesAgo; // none: a save from before the time was kept
        bool tutorial;
        std::optional<float> offered;
        bool capped;
    };
    // Half of 2000 a second is 1000, so ten hours, cut to 7200 s, offer 7,200,000. Whole amounts
    // below 2^24 are exact in a float, so the checks can compare for equality.
    const Case cases[] = {
        {"ten hours away count two", 600, false, 2000 * 0.5f * 7200, true},
        {"an hour away", 60, false, 2000 * 0.5f * 3600, false},
        {"five minutes are enough", 5, false, 2000 * 0.5f * 300, false},
        {"four minutes are not", 4, false, std::nullopt, false},
        {"a clock that went back an hour", -60, false, std::nullopt, false},
        {"during the tutorial", 600, true, std::nullopt, false},
        {"an old save", std::nullopt, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fresh store lacks what the fixture's constructor saved, so the flag and the fans are
        // written again.
        store = platform::SqliteSaveStore::open(":memory:", nullptr);
        store->saveBool(core::save_key::isFirst, c.tutorial);
        store->saveInt(core::save_key::funs, 1000);
        if (c.minutesAgo) savedMinutesAgo(*c.minutesAgo);
        start();
        EXPECT_EQ(offered(), c.offered);
        if (c.offered) {
            EXPECT_EQ(menu().capText->object().activeSelf(), c.capped);
            EXPECT_EQ(menu().earningsText->text,
                      "+" + game->services().numberFormat.ConvertThousand(*c.offered));
        }
        // No frame runs between this and Collect, so no income tick gets into the difference. With
        // the panel hidden, Collect must add nothing.
        const float cash = game->services().progress.cash;
        menu().Collect();
        EXPECT_EQ(game->services().progress.cash, cash + c.offered.value_or(0))
            << "granted on closing";
        // The session must be gone before the next round replaces its store.
        game.reset();
    }
}

TEST_F(AwayGame, TheCashComesOnceAndOnlyWhenTaken) {
    savedMinutesAgo(90);
    start();
    const float offer = 2000 * 0.5f * 90 * 60;
    ASSERT_EQ(offered(), offer);
    EXPECT_EQ(menu().awayText->text, "You were away for 1 h 30 min.");
    const float cash = game->services().progress.cash;

    // Closed with the panel still up: nothing was taken and the offer stands, as large.
    for (int i = 0; i < 12 * 60; ++i) {
        game->frame(1.0f / 60);
        clock.advance(1.0 / 60);
    }
    EXPECT_EQ(store->loadInt(core::save_key::savedAt, -1), kNowMinute - 90)
        << "the income ticks' saves keep the time away";
    const float earnedMeanwhile = game->services().progress.cash - cash;
    restart();
    // Time away counts in whole minutes, so the 12 seconds change nothing: 90 × 60 × 1000 =
    // 5,400,000 again.
    EXPECT_EQ(offered(), offer);
    EXPECT_EQ(game->services().progress.cash, cash + earnedMeanwhile);

    menu().Collect();
    EXPECT_FALSE(menu().IsShown());
    EXPECT_EQ(game->services().progress.cash, cash + earnedMeanwhile + offer);
    // Read without a frame after Collect: the call itself saves the cash and the new time, so a
    // restart can't bring the offer back.
    EXPECT_EQ(store->loadDouble(core::save_key::cash, 0), cash + earnedMeanwhile + offer);
    EXPECT_EQ(store->loadInt(core::save_key::savedAt, -1), kNowMinute) << "saved with the cash";

    // Straight back in: nobody was away.
    restart();
    EXPECT_EQ(offered(), std::nullopt);
    EXPECT_EQ(game->services().progress.cash, cash + earnedMeanwhile + offer);
}

TEST_F(AwayGame, SavesKeepTheTimeOncePerMinuteAndAGameWithoutAClockKeepsNone) {
    start(); // a new game: no time kept yet, nothing to offer
    EXPECT_EQ(offered(), std::nullopt);
    game->services().saves.SavePoints();
    EXPECT_EQ(store->loadInt(core::save_key::savedAt, -1), kNowMinute);
    clock.advance(59);
    // A 7 that survives shows that the minute is compared with the last one written, not with the
    // store's.
    store->saveInt(core::save_key::savedAt, 7); // the same minute is not written again
    game->services().saves.SavePoints();
    EXPECT_EQ(store->loadInt(core::save_key::savedAt, -1), 7);
    clock.advance(1);
    game->services().saves.SavePoints();
    EXPECT_EQ(store->loadInt(core::save_key::savedAt, -1), kNowMinute + 1);

    // The session ends before its store goes. The new one is given no clock, so the final -1 is
    // the default of a key nobody wrote.
    game.reset();
    store = platform::SqliteSaveStore::open(":memory:", nullptr);
    game = std::make_unique<app::GameSession>(tuning, app::SessionServices{*store, analytics}, 1);
    game->frame(1.0f / 60);
    game->services().saves.SavePoints();
    EXPECT_EQ(store->loadInt(core::save_key::savedAt, -1), -1);
}

TEST_F(AwayGame, HoursAlreadyPaidArePaidOnceWhateverTheClockDoes) {
    savedMinutesAgo(600);
    start();
    ASSERT_TRUE(offered());
    menu().Collect();
    // Set back ten hours and played a while: the time kept does not go back with it.
    clock.shift(-36'000);
    // If this save moved the time back 600 minutes, restoring the clock would look like ten hours
    // away and pay the capped amount again.
    game->services().saves.SavePoints();
    EXPECT_EQ(store->loadInt(core::save_key::savedAt, -1), kNowMinute);
    // Forward again to where it was: no time has passed since the earnings were paid.
    clock.shift(36'000);
    restart();
    EXPECT_EQ(offered(), std::nullopt);
}

TEST(WelcomeBack, AwayTimeReadsInHoursAndMinutes) {
    // Leftover seconds are dropped, a part that is zero is left out, and hours run on past 24.
    EXPECT_EQ(game::AwayText(core::Language(), 5 * 60 + 59), "5 min");
    EXPECT_EQ(game::AwayText(core::Language(), 3 * 3600), "3 h");
    EXPECT_EQ(game::AwayText(core::Language(), 3 * 3600 + 20 * 60), "3 h 20 min");
    EXPECT_EQ(game::AwayText(core::Language(), 27 * 3600 + 60), "27 h 1 min");
}

} // namespace
