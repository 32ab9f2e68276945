/*
 * Checks the song list from its building to the choice of a song, on the main scene with short
 * song lists made up for each test. A test opens the list with SongRecording and runs a frame so
 * that the systems answer, then reads the rows or picks one with SelectLevel. Cash and popularity
 * are set by hand in the shared progress, and a started recording appears as RecordData on the
 * record view's entity.
 */
#include "band/player_item_button.hpp"
#include "band/player_set_node.hpp"
#include "song_loop_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using song_test::song;
using song_test::SongLoop;

TEST(SongList, IsBuiltOnceWithCostStarsFansAndAnAvailabilityRowPerSong) {
    SongLoop g({song(30, 0, 5, 1), song(90, 1500, 1000, 3)});
    ASSERT_EQ(g.rec().levelButtonsContent->childCount(), 2);
    EXPECT_EQ(g.level(1).cash->text, "1.5K");
    EXPECT_EQ(g.level(1).stars->text, "3");
    EXPECT_EQ(g.level(1).funs->text, "1.0K");
    EXPECT_EQ(g.level(1).level, 1);
    EXPECT_EQ(g.level(1).entity, g.recordView());
    ASSERT_EQ(g.count<core::SongsInteractData>(), 2u);
    for (ecs::Entity e : g.world.each<ecs::Inc<core::SongsInteractData>>()) {
        const auto& row = g.world.get<core::SongsInteractData>(e);
        // The rows may come in either order, so each is matched to its level by the create button
        // it points to.
        EXPECT_TRUE(row.button == g.level(0).createButton || row.button == g.level(1).createButton);
        if (row.button == g.level(1).createButton) {
            EXPECT_FLOAT_EQ(row.cost, 1500);
            EXPECT_EQ(row.playersCost, 3);
            EXPECT_TRUE(row.holder == g.level(1).holder);
        }
    }
}

TEST(SongList, OpeningShowsTheListAndRefreshesDurationsAndFans) {
    SongLoop g({song(30, 0, 5), song(3605, 0, 1000)});
    // Fans are shown times the popularity: 1000 x 1.5 is 1500, shown as 1.5K.
    g.services.progress.popularity = 1.5f;
    g.frame(); // the first income tick is paid
    g.rec().SongRecording();
    g.frame();
    EXPECT_TRUE(g.rec().popUp->activeSelf());
    EXPECT_FALSE(g.rec().recButton->activeSelf());
    EXPECT_FALSE(g.world.has<core::SelectableTag>(g.recordView()));
    // Nothing answers it here: the availability pass is another system's.
    EXPECT_EQ(g.count<core::UpdateButtonsTag>(), 1u);
    // No levelled instrument in the band: the configured times.
    EXPECT_FLOAT_EQ(g.level(0).GetValue(), 30);
    EXPECT_EQ(g.level(0).time->text, "0:30");
    // 3605 seconds are 60 minutes and 5 seconds: the minutes run on past 59 instead of turning
    // into hours.
    EXPECT_EQ(g.level(1).time->text, "60:05");
    EXPECT_EQ(g.level(1).funs->text, "1.5K");
    // 7.5 with the popularity: a release gains whole fans, and the list says what it gains.
    EXPECT_EQ(g.level(0).funs->text, "7");
}

// A member's instrument page with rows of (level, value).
ecs::Entity memberWithInstruments(SongLoop& g, std::initializer_list<std::pair<int, float>> rows,
                                  bool joined) {
    // The scene owns the page and its rows; the entity only points to the node. ActiveTag is what
    // makes the member count as joined.
    engine::Object& page = g.scene.create("InstrumPage");
    auto& node = page.add<game::PlayerSetNode>();
    engine::Object& content = g.scene.create("Content", &page);
    node.content = &content;
    for (const auto& [level, value] : rows) {
        auto& row = g.scene.create("Row", &content).add<game::PlayerItemButton>();
        row.itemLevel = level;
        row.value = value;
    }
    const ecs::Entity e = g.world.newEntity();
    g.world.add<core::PlayerData>(e);
    g.world.add<core::InstrumButtonsData>(e).itemButton = &node;
    if (joined) g.world.add<core::ActiveTag>(e);
    return e;
}

TEST(SongList, LevelledInstrumentsOfJoinedMembersShortenEveryRecording) {
    SongLoop g({song(90, 0, 5)});
    // The level 0 row adds nothing, so 12 + 8 = 20 % comes off and 90 s become 72. Counting the
    // member outside the band would take off 50 %.
    memberWithInstruments(g, {{1, 12}, {0, 50}, {3, 8}}, true); // 20 % from levelled items
    memberWithInstruments(g, {{2, 30}}, false);                 // not in the band
    g.rec().SongRecording();
    g.frame();
    EXPECT_FLOAT_EQ(g.level(0).GetValue(), 72);
    EXPECT_EQ(g.level(0).time->text, "1:12");
}

TEST(SongLevelButton, StartsOnlyWhatCashCovers) {
    SongLoop g({song(30, 400, 5)});
    // Set by hand to make a start visible: a refused press must leave the tag where it is.
    g.world.add<core::ReadyTag>(g.playView());
    g.rec().SongRecording();
    g.frame();
    g.services.progress.cash = 399;
    g.level(0).SelectLevel();
    EXPECT_EQ(g.count<core::RecordData>(), 0u);
    EXPECT_TRUE(g.world.has<core::ReadyTag>(g.playView()));

    g.services.progress.cash = 400;
    g.level(0).SelectLevel();
    g.frame();
    EXPECT_EQ(g.count<core::RecordData>(), 1u);
    EXPECT_EQ(g.services.progress.cash, 0);
}

TEST(SongLevelButton, StartsOneRecordingAndIgnoresLaterTaps) {
    SongLoop g({song(30, 0, 5), song(60, 0, 9)});
    g.world.add<core::ReadyTag>(g.playView());
    g.rec().SongRecording();
    g.frame();
    g.level(1).SelectLevel();
    // Read before any frame has run, so these are the values SelectLevel itself sets.
    const core::RecordData& r = g.record();
    EXPECT_EQ(r.songLevel, 1);
    EXPECT_TRUE(r.isOnStart);
    EXPECT_FALSE(r.isOnBoost || r.isOnRelese);
    EXPECT_EQ(r.progress, 0);
    EXPECT_TRUE(g.world.has<core::StartBoostTag>(g.recordView()));
    EXPECT_FALSE(g.world.has<core::ReadyTag>(g.playView()));
    // The list stays open until the recording's first step.
    EXPECT_TRUE(g.rec().popUp->activeSelf());

    g.frames(10);
    const float progress = g.record().progress;
    // Both songs are free, so cash cannot be what refuses these presses. One asks for another song
    // and one for the same; a restart would show as progress back at 0.
    g.level(0).SelectLevel();
    g.level(1).SelectLevel();
    EXPECT_EQ(g.record().songLevel, 1);
    EXPECT_FLOAT_EQ(g.record().progress, progress);
    EXPECT_EQ(g.count<core::RecordData>(), 1u);
}

} // namespace
