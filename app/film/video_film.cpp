/*
 * Runs a script and films it as it plays. Every game frame moves a film clock on, sound is mixed
 * up to that clock, and pictures are added until their count catches up with it. So the film's
 * speed follows the script's frame times, not how long drawing takes. A failed script line ends
 * the film unfinished.
 */
#include "app/film/video_film.hpp"

#include "app/film/encoder_thread.hpp"
#include "app/film/film_audio.hpp"
#include "app/film/progress_bar.hpp"

#include <cmath>
#include <fmt/format.h>
#include <ostream>

namespace app {

// Estimates the script's length, which here only sizes the progress bar. A `dt` counts for the
// lines after it: `dt 0.02` and then `frames 100` add 2 seconds.
double scriptSeconds(const std::vector<ScriptLine>& lines) {
    double dt = 1.0 / 60.0, total = 0;
    for (const ScriptLine& l : lines) {
        const std::string& v = l.verb;
        if (v == "dt") dt = std::stod(l.args[0]);
        if (v == "frames") total += std::stod(l.args[0]) * dt;
        if (v == "wait") total += std::stod(l.args[0]);
        if (v == "cursor" && l.args.size() >= 2) total += std::stod(l.args.back());
        if (v == "press" || v == "tap" || v == "hold" || v == "release" || v == "click" ||
            v == "key")
            total += dt;
    }
    return total;
}

int filmVideo(ScriptRunner& runner, const std::vector<ScriptLine>& lines,
              const VideoOptions& options, std::ostream& log) {
    FilmCamera camera(options.size);
    if (!camera.ok()) return 2;
    camera.leaveOutTestAds();
    const SDL_Surface& picture = camera.picture().surface();
    try {
        EncoderThread film({options.path, options.size.width, options.size.height, options.fps,
                            FilmAudio::kSampleRate});
        FilmAudio sound(log);
        ProgressBar bar(log, options.terminal,
                        static_cast<int>(std::ceil(scriptSeconds(lines) * options.fps)), "frames");
        double seconds = 0; // film time: the frames' times, on through restarts
        const GameSession* filmed = &runner.session();
        auto addSound = [&](double until) {
            const std::vector<float> mix = sound.mixUntil(until);
            film.addSound(mix.data(), mix.size());
        };
        camera.draw(runner);
        runner.onShot([&](const std::string& shot) {
            camera.draw(runner);
            camera.save(shot);
        });
        runner.onFrame([&] {
            GameSession& session = runner.session();
            // Another session object brings another scene, so the sound is cleared before that one
            // is followed.
            if (&session != filmed) sound.clear();
            filmed = &session;
            seconds += runner.frameTime();
            camera.advance(runner);
            // The sound up to this frame is what the frames before it started.
            addSound(seconds);
            sound.follow(session.scene());
            // Only the frames that become pictures are drawn.
            if (film.pictures() > seconds * options.fps + 1e-6) return;
            camera.draw(runner);
            // A long frame fills several pictures with the same drawing: at 30 fps, frames of 0.1
            // s add four at first and then about three each.
            while (film.pictures() <= seconds * options.fps + 1e-6) {
                film.addPicture(picture.pixels, picture.pitch);
                bar.update(film.pictures());
            }
        });
        const int status = runner.run(lines);
        // Only a failed line gives up the film; any other status is returned after the film is
        // finished.
        if (const auto line = runner.failedLine()) {
            // Half a film is no film: the encoder removes what it wrote unless it finishes.
            bar.finish(fmt::format("riffhouse: the film stopped at line {} of {}; {} was not kept",
                                   *line, runner.file(), options.path));
            return status;
        }
        // The sound lasts as long as the pictures.
        addSound(static_cast<double>(film.pictures()) / options.fps);
        film.finish();
        bar.finish(fmt::format("riffhouse: filmed {} ({} frames, {:.1f} s, {}x{}, {} fps)",
                               options.path, film.pictures(),
                               static_cast<double>(film.pictures()) / options.fps,
                               options.size.width, options.size.height, options.fps));
        return status;
    } catch (const VideoError& e) {
        log << "riffhouse: " << e.what() << '\n';
        return 2;
    } catch (const std::runtime_error& e) {
        log << "riffhouse: " << e.what() << '\n';
        return 2;
    }
}

} // namespace app
