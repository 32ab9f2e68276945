/*
 * Runs the audio output on SDL's dummy driver or on none at all, and checks it through the mixer's
 * count of busy channels and the text it logs. A test names the driver first, since SDL reads the
 * variable when audio is started, and then builds the SdlAudio. Changes to a source, such as
 * play() or setActive(), reach the mixer with the next follow(), so each count comes after one.
 */
#include "platform/sdl/sdl_audio.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// Picks the audio driver for one test.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

int count(const std::string& text, const std::string& part) {
    int n = 0;
    // Moves on by one character, not by the length of the part, so overlapping finds count as
    // well: "aa" is in "aaa" twice.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(SdlAudio, FollowsPlayStopAndSwitchedOffSources) {
    AudioDriver driver("dummy");
    std::ostringstream log;
    platform::SdlAudio audio(log);
    ASSERT_TRUE(audio.audible()) << log.str();
    EXPECT_EQ(count(log.str(), "playing silently"), 1); // the dummy driver has no speakers

    engine::Scene scene;
    engine::Object& o = scene.create("Music");
    auto& music = o.add<engine::AudioSource>();
    music.clip = "music_main";
    music.loop = true;
    audio.follow(scene);
    // With -1 the mixer counts its busy channels; a source that has only been given a clip takes
    // none.
    EXPECT_EQ(Mix_Playing(-1), 0);

    music.play();
    audio.follow(scene);
    EXPECT_EQ(Mix_Playing(-1), 1);
    music.play(); // a restart keeps to the source's one channel
    audio.follow(scene);
    EXPECT_EQ(Mix_Playing(-1), 1);

    o.setActive(false);
    audio.follow(scene);
    EXPECT_EQ(Mix_Playing(-1), 0);
    o.setActive(true);
    audio.follow(scene);
    EXPECT_EQ(Mix_Playing(-1), 0); // not resumed: it needs a new play()

    music.play();
    audio.follow(scene);
    music.stop();
    audio.follow(scene);
    EXPECT_EQ(Mix_Playing(-1), 0);

    music.play();
    audio.follow(scene);
    scene.destroy(o);
    // A frame passes after the destroy, and then the channel must fall free although nobody called
    // stop() on the source.
    scene.frame(1.0f / 60);
    audio.follow(scene);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(SdlAudio, OneShotsOverlapTheMusicAndEachOther) {
    AudioDriver driver("dummy");
    std::ostringstream log;
    platform::SdlAudio audio(log);
    ASSERT_TRUE(audio.audible()) << log.str();
    engine::Scene scene;
    auto& music = scene.create("Music").add<engine::AudioSource>();
    music.clip = "music_main";
    music.loop = true;
    music.play();
    // Long effects, so that none ends before it is counted.
    music.playOneShot("bonus_box");
    music.playOneShot("recording_finish");
    audio.follow(scene);
    // The music and the two effects, each on a channel of its own.
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_TRUE(music.pendingOneShots().empty());

    music.playOneShot("kazoo_solo");
    music.playOneShot("kazoo_solo");
    audio.follow(scene);
    EXPECT_EQ(Mix_Playing(-1), 5); // unknown names still make a sound
    // The name is logged once although it was played twice.
    EXPECT_EQ(count(log.str(), "\"kazoo_solo\""), 1);
}

TEST(SdlAudio, WithoutADeviceTheGameIsSilentAndSaysSoOnce) {
    AudioDriver driver("no-such-driver");
    std::ostringstream log;
    platform::SdlAudio audio(log);
    EXPECT_FALSE(audio.audible());
    EXPECT_EQ(count(log.str(), "playing silently"), 1);
    engine::Scene scene;
    auto& sounds = scene.create("Sounds").add<engine::AudioSource>();
    sounds.clip = "coin";
    sounds.play();
    sounds.playOneShot("click");
    audio.follow(scene);
    audio.follow(scene);
    EXPECT_TRUE(sounds.pendingOneShots().empty()); // taken, so they do not pile up
    EXPECT_EQ(count(log.str(), "playing silently"), 1);
}

} // namespace
