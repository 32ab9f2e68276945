#include "app/play_modes.hpp"

#include "app/dump.hpp"
#include "app/film/film_camera.hpp"
#include "app/film/video_film.hpp"
#include "app/line_reader.hpp"
#include "app/script_runner.hpp"
#include "app/window_frontend.hpp"

#include <iostream>
#include <unistd.h>

namespace app {
namespace {

SessionFactory sessionsOf(const Play& play) {
    return [&play] { return play.newSession(); };
}

} // namespace

std::unique_ptr<GameSession> Play::newSession() const {
    return std::make_unique<GameSession>(tuning, services, options.seed);
}

int playMode(const Play& play) {
    const Options& options = play.options;
    if ((!options.screenshot.empty() && options.script.empty()) || !options.headless) {
        // On screen the player closes each ad; a screenshot, and a script file until it
        // ends, run as headless does.
        play.services.testAds.playerCloses = options.screenshot.empty() && play.lines.empty();
        if (!options.screenshot.empty()) return playScreenshot(play);
        if (options.window && options.script == kStdin) return playCommandsInWindow(play);
        if (options.window) return playScriptInWindow(play);
        return playInWindow(play);
    }
    if (options.script == kStdin) return playCommands(play);
    if (options.script.empty()) return playFrames(play);
    if (!options.video.empty()) return filmScript(play);
    if (!options.screenshot.empty()) return shootScript(play);
    return playScript(play);
}

// The player's own game, recorded with --record; the last frame's state goes to the standard
// output then.
int playInWindow(const Play& play) {
    return runWindow(sessionsOf(play), play.options.frames, *play.program.preferences,
                     {.clock = &*play.program.clock,
                      .recorder = play.program.recorder.get(),
                      .dumpOut = &std::cout});
}

int playScriptInWindow(const Play& play) {
    WindowScript script{play.lines, play.options.script, std::cout, std::cerr};
    return runWindow(sessionsOf(play), play.options.frames, *play.program.preferences,
                     {.script = &script, .clock = &*play.program.clock});
}

int playCommandsInWindow(const Play& play) {
    LineReader input(0, kLongestScriptLine);
    WindowCommands commands{input, std::cout, std::cerr};
    return runWindow(sessionsOf(play), play.options.frames, *play.program.preferences,
                     {.commands = &commands, .clock = &*play.program.clock});
}

// Some frames offscreen (90 unless --frames says), then the picture of the last.
int playScreenshot(const Play& play) {
    return runScreenshot(sessionsOf(play), play.options.screenshot,
                         play.options.frames >= 0 ? play.options.frames : 90);
}

// Commands from the standard input, each answered before the next is read.
int playCommands(const Play& play) {
    ScriptRunner runner(sessionsOf(play), play.options.script, std::cout, std::cerr);
    runner.useClock(*play.program.clock);
    LineReader input(0, kLongestScriptLine);
    while (const auto line = input.next(-1)) {
        const bool goOn = runner.feed(*line);
        runner.finish();
        if (!goOn || runner.answersLost()) break;
    }
    return runner.streamStatus();
}

// Some frames headless (600 unless --frames says), then the state after them.
int playFrames(const Play& play) {
    auto session = play.newSession();
    const int frames = play.options.frames >= 0 ? play.options.frames : 600;
    for (int i = 0; i < frames; ++i)
        session->frame(1.0f / 60.0f);
    std::cout << dumpState(*session).dump() << '\n';
    return 0;
}

int playScript(const Play& play) {
    ScriptRunner runner(sessionsOf(play), play.options.script, std::cout, std::cerr);
    runner.useClock(*play.program.clock);
    return runner.run(play.lines);
}

int filmScript(const Play& play) {
    ScriptRunner runner(sessionsOf(play), play.options.script, std::cout, std::cerr);
    runner.useClock(*play.program.clock);
    try {
        VideoOptions video{play.options.video, play.options.fps, {1080, 1920}, isatty(2) != 0};
        if (!play.options.size.empty()) video.size = *parseSize(play.options.size);
        return filmVideo(runner, play.lines, video, std::cerr);
    } catch (const platform::FontError& e) {
        std::cerr << "riffhouse: " << e.what() << '\n';
        return 2;
    }
}

// The picture of where the script stopped, also when it stopped on a failed line.
int shootScript(const Play& play) {
    ScriptRunner runner(sessionsOf(play), play.options.script, std::cout, std::cerr);
    runner.useClock(*play.program.clock);
    try {
        PictureSize size;
        if (!play.options.size.empty()) size = *parseSize(play.options.size);
        return screenshotScript(runner, play.lines, play.options.screenshot, size);
    } catch (const platform::FontError& e) {
        std::cerr << "riffhouse: " << e.what() << '\n';
        return 2;
    }
}

} // namespace app
