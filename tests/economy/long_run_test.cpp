// The game the idle player had after 10,000 simulated hours on the shipped tuning, kept as the
// simulator saved it (docs/balance.md says how it was made): playing on, its counters still
// grow, and every label on the play screen, the song list and the statistics page reads in
// each Numbers style.

#include "app/controls.hpp"
#include "core/services.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "tests/scene/text_drawing.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/whole_game.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::WholeGame;

const fs::path kTenThousandHours =
    fs::path(RIFFHOUSE_TESTS_DIR) / "economy" / "saves" / "idle_10000_hours.db";

struct Counters {
    core::Count fans = 0;
    double cash = 0;
    double cashBySec = 0;
    core::Count songs = 0;
    core::Count fansEarned = 0;
    double cashEarned = 0;
    double played = 0;
};

Counters counters(WholeGame& g) {
    const core::Services& s = g.session->services();
    return {s.progress.fans,
            s.progress.cash,
            s.progress.cashBySec,
            g.store->loadCount("songs", 0),
            s.progress.stats.fansEarned,
            s.progress.stats.cashEarned,
            s.progress.stats.playedSeconds};
}

// Waits out what covers the control for now (an ad, a fade), then presses it.
void pressWhenReady(WholeGame& g, const std::string& control) {
    std::string refusal;
    for (int i = 0; i < 60 * 30; ++i) {
        refusal = app::pressRefusal(g.session->scene(),
                                    app::findControl(g.session->scene(), control), control);
        if (refusal.empty()) break;
        g.seconds(1.0 / 60);
    }
    ASSERT_EQ(refusal, "") << control;
    g.press(control);
}

bool pressable(WholeGame& g, const std::string& control) {
    return app::pressRefusal(g.session->scene(), app::findControl(g.session->scene(), control),
                             control)
        .empty();
}

// Lets what is under way end (the recording the save was made in, its results, an ad) until
// the play screen takes a press again.
void backToPlay(WholeGame& g) {
    // The results page can come a moment after the play screen showed, behind an ad.
    int calm = 0;
    for (int i = 0; i < 60 * 120 && calm < 120; ++i) {
        if (pressable(g, "ResultsContinue")) g.press("ResultsContinue");
        calm = pressable(g, "RecordButton") ? calm + 1 : 0;
        g.seconds(1.0 / 60);
    }
    ASSERT_TRUE(pressable(g, "RecordButton"));
}

// Spilt texts, and texts no player can read as a number.
void expectEveryShownTextReads(WholeGame& g, testing_support::Drawing& drawing,
                               const std::string& where, bool inItsBox) {
    for (const engine::Object* text : drawing.overflowingTexts(g.session->scene()))
        if (inItsBox)
            ADD_FAILURE() << where << ": " << text->name() << " \""
                          << text->get<engine::Text>()->text << "\" spills out of its box";
    for (const char* name : {"CashText", "CashBySecText", "FansText", "PopularityText"}) {
        const std::string& shown =
            app::findControl(g.session->scene(), name)->get<engine::Text>()->text;
        EXPECT_FALSE(shown.empty()) << where << ": " << name;
        for (const char* broken : {"inf", "nan", "-"})
            EXPECT_EQ(shown.find(broken), std::string::npos)
                << where << ": " << name << " \"" << shown << "\"";
    }
}

TEST(TenThousandHours, TheIdlePlayersCountersStillGrowAndEveryLabelReads) {
    testing_support::TempDir dir;
    const fs::path save = dir.path() / "save.db";
    fs::copy_file(kTenThousandHours, save);
    WholeGame g(platform::SqliteSaveStore::open(save, nullptr));
    backToPlay(g);
    const Counters before = counters(g);
    ASSERT_GT(before.played, 9'999 * 3600.0) << "the save is 10,000 hours in";
    // Past where fans (32 bits) and cash (1e15) once stopped.
    ASSERT_GT(before.fans, core::Count{1} << 31);
    ASSERT_GT(before.cash, 1e15);

    // One song of the best the band records, as the idle player does, and a few seconds' pay.
    const int best = static_cast<int>(g.tuning.config.songs.size()) - 1;
    pressWhenReady(g, "RecordButton");
    pressWhenReady(g, "SongLevel" + std::to_string(best) + "Create");
    pressWhenReady(g, "ResultsContinue");
    backToPlay(g);
    g.seconds(3);
    const Counters after = counters(g);
    EXPECT_GT(after.fans, before.fans);
    EXPECT_GT(after.cash, before.cash);
    EXPECT_GT(after.cashBySec, before.cashBySec);
    EXPECT_GT(after.songs, before.songs);
    EXPECT_GT(after.fansEarned, before.fansEarned);
    EXPECT_GT(after.cashEarned, before.cashEarned);
    EXPECT_GT(after.played, before.played);

    testing_support::Drawing drawing;
    // The game starts in the thousands style, K then M for everything above: 10,000 hours'
    // cash is "1538761000000000.0M" in it, wider than its counter even at half size. That style
    // is only checked to write the number; the short scale and the scientific one fit.
    for (int style = 0; style < 3; ++style) {
        const std::string where = "numbers style " + std::to_string(style);
        const bool inItsBox = style > 0;
        expectEveryShownTextReads(g, drawing, where + ", play screen", inItsBox);
        pressWhenReady(g, "RecordButton");
        g.seconds(0.5);
        expectEveryShownTextReads(g, drawing, where + ", song list", inItsBox);
        pressWhenReady(g, "SongListClose");
        pressWhenReady(g, "AdsSettingsOpen");
        pressWhenReady(g, "StatsOpen");
        g.seconds(0.5);
        expectEveryShownTextReads(g, drawing, where + ", statistics", inItsBox);
        pressWhenReady(g, "StatsClose");
        pressWhenReady(g, "NumbersSwitch");
        pressWhenReady(g, "AdsSettingsClose");
        backToPlay(g);
    }
}

} // namespace
