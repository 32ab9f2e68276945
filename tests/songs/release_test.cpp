/*
 * Follows a finished song through its release: the gain in fans, the results page, the saved
 * totals and the offer to double the gain. recordAndRelease plays a song to its end, answers the
 * ads and runs the release. From then on ResultsPageData on the record view holds the fans to
 * start from and the fans to reach, and it is removed when the climb between them is over. A
 * doubling either changes that data during the climb or brings it back afterwards.
 */
#include "song_loop_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using song_test::song;
using song_test::SongLoop;

TEST(Release, TheGainIsPopularityTimesTheSongsFansTruncated) {
    // 1.5 times 3 is 4.5 and gives 4 fans, as the fraction is dropped.
    const struct {
        float popularity;
        int songFans;
        int gain;
    } cases[] = {{1.5f, 200, 300}, {1.5f, 3, 4}, {1.0f, 5, 5}}; // popularity is never below 1
    for (const auto& c : cases) {
        SCOPED_TRACE(c.songFans);
        SongLoop g({song(1, 0, c.songFans)});
        g.services.progress.fans = 40;
        g.services.progress.popularity = c.popularity;
        g.recordAndRelease();
        const core::ResultsPageData& r = g.world.get<core::ResultsPageData>(g.recordView());
        EXPECT_EQ(r.fansBase, 40);
        // This is the total to reach and not the gain: with 40 fans and a gain of 300 it is 340.
        EXPECT_EQ(r.newFansCount, 40 + c.gain);
        g.seconds(g.tuning.config.funsBaseFillingTime + 0.1f);
        EXPECT_EQ(g.services.progress.fans, 40 + c.gain);
        EXPECT_FALSE(g.world.has<core::ResultsPageData>(g.recordView()));
        EXPECT_EQ(g.rec().fansResult->text, std::to_string(c.gain));
    }
}

TEST(Release, FansRiseOverTheFillingTimeWithTheDisplaysRefreshedEveryFrame) {
    SongLoop g({song(1, 0, 200)});
    g.services.progress.popularity = 1.5f;
    g.services.progress.fans = 100;
    g.recordAndRelease();                           // and the animation's first frame
    EXPECT_EQ(g.store->loadCount("funs", -1), 100); // as they were before the animation
    // The gain is 1.5 times 200, or 300, so the climb goes from 100 to 400. Its first frame brings
    // a hundredth of that, 3 fans.
    EXPECT_EQ(g.services.progress.fans, 103);
    EXPECT_EQ(g.rec().fansResult->text, "3");
    EXPECT_EQ(g.rec().playerFans->text, "103"); // the band's fans, climbing with the gain
    g.seconds(0.98f);                           // half the default filling time
    // Half of the 300 on top of the first 100. The tolerance of 4 is little more than one frame's
    // share.
    EXPECT_NEAR(g.services.progress.fans, 250, 4);
    EXPECT_NEAR(std::stoi(g.rec().fansResult->text), 150, 4);
    // The income system took the refresh request: the rate follows the fans.
    EXPECT_FLOAT_EQ(g.services.progress.cashBySec,
                    static_cast<float>(g.services.progress.fans) * 2);
    g.seconds(1.1f);
    EXPECT_EQ(g.services.progress.fans, 400);
    EXPECT_EQ(g.rec().fansResult->text, "300");
    EXPECT_EQ(g.rec().playerFans->text, "400");
    // Kept once the animation is over, not only by a later income tick.
    EXPECT_EQ(g.store->loadCount("funs", -1), 400);
}

TEST(Release, ShowsTheResultsPageInPlaceOfTheRecordingAndPlayScreens) {
    // The fourth number is the song's stars. The second song, recorded below by its index 1, has
    // three, so just the first three stars may show.
    SongLoop g({song(1, 0, 5, 1), song(1, 0, 5, 3)});
    const ecs::Entity member = g.joinFirstMember();
    g.built.stage->crowd[0]->Show(true);
    g.services.progress.popularity = 1.25f;
    g.recordAndRelease(1);
    EXPECT_TRUE(g.rec().resultsPage->activeSelf());
    EXPECT_FALSE(g.rec().recPage->activeSelf());
    EXPECT_FALSE(g.play().object().child(0).activeSelf());
    EXPECT_EQ(g.rec().playersCount->text, "2");
    // One decimal is shown, and 1.25, halfway between two of them, reads 1.2.
    EXPECT_EQ(g.rec().popularity->text, "1.2");
    engine::Object& stars = *g.rec().stars;
    ASSERT_GE(stars.childCount(), 3);
    for (int i = 0; i < stars.childCount(); ++i)
        EXPECT_EQ(stars.child(i).activeSelf(), i < 3) << i;

    const core::PlayerData& p = g.world.get<core::PlayerData>(member);
    EXPECT_FALSE(p.animator->getBool("IsPlaying"));
    EXPECT_FALSE(p.notesFx->playing);
    EXPECT_TRUE(p.isActive);
    EXPECT_TRUE(g.store->loadBool("act0", false));
    EXPECT_FALSE(g.built.camera->camAnim->getBool("Rec"));
    EXPECT_FALSE(g.built.stage->crowd[0]->anim->getBool("Dance"));
    EXPECT_EQ(g.count<core::UpdatePopData>(), 2u); // the start's and the release's

    // The continue control brings back what the release hid.
    g.scene.queuePress(*g.rec().resultsPage->find("ResultsContinue")->get<engine::Button>());
    g.frame();
    EXPECT_FALSE(g.rec().resultsPage->activeSelf());
    EXPECT_TRUE(g.rec().recPage->activeSelf());
    EXPECT_TRUE(g.play().object().child(0).activeSelf());
}

TEST(Release, CountsSavesAndReportsEverySongAndResetsTheBoosters) {
    SongLoop g({song(600, 0, 5)});
    g.store->saveInt("songs", 4);
    g.startRecording();
    // Set by hand, so that the report has boosts to count without any being played.
    g.services.progress.boostCount = 2; // two boosts used
    g.rec().RecStop();
    // The first frame fills the progress, the second finishes the song.
    g.frames(2);
    g.continueVideoAds();
    g.answerRewarded(false);
    g.rec().RecStop(); // bought too late: must not reach the next recording
    g.frame();
    EXPECT_FALSE(g.recording());
    EXPECT_EQ(g.store->loadCount("songs", 0), 5);
    ASSERT_FALSE(g.analytics.allEvents().empty());
    const platform::RecordedEvent& e = g.analytics.allEvents().back();
    EXPECT_EQ(e.name, "new_song");
    EXPECT_EQ(e.params.at("song_level"), platform::AnalyticsValue(int32_t{0}));
    EXPECT_EQ(e.params.at("boosters_used"), platform::AnalyticsValue(int32_t{2}));
    EXPECT_EQ(e.params.at("total_songs"), platform::AnalyticsValue(int64_t{5}));
    // An empty list means that the event was sent at the release and not merely recorded.
    EXPECT_TRUE(g.analytics.eventsSinceLastSend().empty());
    EXPECT_EQ(g.services.progress.boostCount, 0);
    // None of the boost's phases nor a stop request may outlive the song, or the next one would
    // begin with it.
    for (const bool has : {g.world.has<core::StartBoostTag>(g.recordView()),
                           g.world.has<core::BoostTag>(g.recordView()),
                           g.world.has<core::EndBoostTag>(g.recordView()),
                           g.world.has<core::RecStopTag>(g.recordView())})
        EXPECT_FALSE(has);

    g.startRecording();
    // A stop takes two frames to finish a song, so three are enough to show a leftover one.
    g.frames(3);
    EXPECT_FALSE(g.record().isOnRelese);
}

TEST(Release, TheDoublingButtonShowsOnlyWhenTheAdFlowOffersIt) {
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "offered" : "no rewarded ad");
        SongLoop g({song(1, 0, 5)});
        // Without this the button might be hidden from the start, and the case without an offer
        // would prove nothing.
        g.rec().ShowX2Button(); // left over from an earlier release
        g.recordAndRelease(0, offered);
        EXPECT_EQ(g.rec().x2Button->object().activeSelf(), offered);
    }
}

TEST(Release, ADoublingAfterTheAnimationAddsTheGainAgainInHalfTheTime) {
    SongLoop g({song(1, 0, 200)});
    g.services.progress.popularity = 1.5f;
    g.services.progress.fans = 100;
    g.recordAndRelease();
    // Lets the first climb end, so that the doubling has to start a new one.
    g.seconds(2.1f);
    ASSERT_EQ(g.services.progress.fans, 400);

    g.rec().X2Ads();
    ASSERT_EQ(g.count<core::AdsRewardedData>(), 1u);
    for (ecs::Entity e : g.world.each<ecs::Inc<core::AdsRewardedData>>())
        EXPECT_EQ(g.world.get<core::AdsRewardedData>(e).placementType,
                  core::AdsPlacementType::bonus);
    g.answerRewarded(true);
    EXPECT_FALSE(g.rec().x2Button->object().activeSelf());
    g.frame();
    const core::ResultsPageData& r = g.world.get<core::ResultsPageData>(g.recordView());
    // The base stays at the 100 fans from before the song and the target becomes 100 + 2 × 300 =
    // 700, so the page shows the whole gain of 600.
    EXPECT_EQ(r.fansBase, 100);
    EXPECT_EQ(r.newFansCount, 700);
    g.seconds(0.5f);
    // The new climb starts from the 400 already reached: half a second brings half of the added
    // 300.
    EXPECT_NEAR(g.services.progress.fans, 550, 5);
    g.seconds(0.6f);
    EXPECT_EQ(g.services.progress.fans, 700);
    EXPECT_EQ(g.rec().fansResult->text, "600");
}

TEST(Release, ADoublingDuringTheAnimationStretchesItToTwiceTheGain) {
    SongLoop g({song(1, 0, 200)});
    g.services.progress.fans = 100;
    g.recordAndRelease();
    g.seconds(1.0f);
    const int halfway = g.services.progress.fans;
    // Grants the doubling directly, without an ad, while the first climb is about halfway, near
    // 200 fans.
    g.rec().GetX2();
    g.frame();
    EXPECT_EQ(g.count<core::ResultsPageData>(), 1u);
    // Against the new target of 500, 200 fans are only a quarter of the way. Keeping the old half
    // would put the count at 300 at once.
    EXPECT_NEAR(g.services.progress.fans, halfway, 3); // no jump
    g.seconds(2.1f);
    EXPECT_EQ(g.services.progress.fans, 500);
    EXPECT_EQ(g.rec().fansResult->text, "400");
}

TEST(Release, ADeclinedDoublingOnlyHidesTheButton) {
    SongLoop g({song(1, 0, 200)});
    g.recordAndRelease();
    g.seconds(2.1f);
    const int fans = g.services.progress.fans;
    g.rec().X2Ads();
    g.answerRewarded(false);
    // A few frames, so that a doubling granted by mistake would have time to show in the fans.
    g.frames(3);
    EXPECT_FALSE(g.rec().x2Button->object().activeSelf());
    EXPECT_EQ(g.count<core::ResultsPageData>(), 0u);
    EXPECT_EQ(g.services.progress.fans, fans);
}

} // namespace
