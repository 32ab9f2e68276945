#pragma once
// `--video`: a script filmed offscreen into an MP4. Every frame the script plays is drawn at
// the script's fixed frame time (`dt`, 1/60 s unless it says otherwise); the film takes the
// picture of the frame that reaches each of its own frames' times (1/fps apart) and the game's
// sound mixed in step with the frames. Nothing depends on the clock on the wall, so the same
// script and seed give the same film.

#include "app/film/film_camera.hpp"
#include "app/script.hpp"
#include "app/script_runner.hpp"

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

struct VideoOptions {
    std::string path;
    int fps = 30;
    PictureSize size{1080, 1920};
    bool terminal = false; // a progress bar on `log`
};

// The game time the script's lines take as written (`frames`, `wait`, presses, taps, cursor
// glides), for the progress bar.
double scriptSeconds(const std::vector<ScriptLine>& lines);

// Films the whole script. Exit status as ScriptRunner::run (a film stopped by a failed line is
// removed, and the line named), or 2 when the film cannot be made or written.
int filmVideo(ScriptRunner& runner, const std::vector<ScriptLine>& lines,
              const VideoOptions& options, std::ostream& log);

} // namespace app
