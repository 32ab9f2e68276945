#pragma once
// Offscreen pictures of the frames a script plays, with its film on top: for `--screenshot`
// and `--video` after a script, and for the script's `shot` command.

#include "app/film/film_view.hpp"
#include "app/film/picture_bands.hpp"
#include "app/offscreen.hpp"
#include "app/picture_size.hpp"
#include "app/script_runner.hpp"
#include "platform/sdl/scene_renderer.hpp"

#include <memory>
#include <string>

namespace app {

class FilmCamera {
public:
    // Throws platform::FontError when a font cannot be opened; `ok` is false (and the reason
    // was printed) when no picture of that size can be made.
    explicit FilmCamera(PictureSize size);
    bool ok() const { return bands_ != nullptr; }

    // After every frame of the runner's session: what moves in the pictures moves on.
    void advance(ScriptRunner& runner);
    // The runner's session as it stands, through the film's camera, with its overlay.
    void draw(ScriptRunner& runner);
    // Films show the game, not the stand-in of the ads service (its banner and test ads).
    void leaveOutTestAds();
    // The picture last drawn as PNG; throws std::runtime_error naming the file when it cannot.
    void save(const std::string& path) const;
    const Offscreen& picture() const { return out_; }

private:
    Offscreen out_;
    std::unique_ptr<PictureBands> bands_;
    FilmView view_;
};

// Plays a whole script offscreen: `shot` saves the frame as it stands, and the frame where the
// script ends (also on a failed line) is saved to `path`. Exit status as ScriptRunner::run, or 2
// when a picture cannot be made or written.
int screenshotScript(ScriptRunner& runner, const std::vector<ScriptLine>& lines,
                     const std::string& path, PictureSize size);

} // namespace app
