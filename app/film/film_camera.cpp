/*
 * Draws a script's frames offscreen, game and film overlay together, and writes them as PNG. The
 * drawing is shared out over the renderers in PictureBands, so whatever must hold for the whole
 * picture is applied to each of them. screenshotScript hooks a camera into the runner: each frame
 * advances it, and each shot draws and saves.
 */
#include "app/film/film_camera.hpp"

#include "app/test_ad_overlay.hpp"

#include <SDL_image.h>
#include <iostream>
#include <stdexcept>

namespace app {

FilmCamera::FilmCamera(PictureSize size) : out_(size.width, size.height) {
    // Without a surface bands_ stays null; ok() must be checked before advance() or draw(), which
    // use it unchecked.
    if (out_.ok()) bands_ = std::make_unique<PictureBands>(out_.surface(), out_.renderer());
}

void FilmCamera::advance(ScriptRunner& runner) {
    bands_->forEach([&](platform::SceneRenderer& r) { r.advance(runner.session().scene()); });
}

void FilmCamera::draw(ScriptRunner& runner) {
    const engine::Scene& game = runner.session().scene();
    // The overlay is brought up to date once, before the bands draw from it.
    view_.follow(runner.film(), game);
    bands_->draw([&](platform::SceneRenderer& r) { view_.drawFollowed(r, game); });
}

void FilmCamera::leaveOutTestAds() {
    bands_->forEach([](platform::SceneRenderer& r) { r.leaveOut(kTestAdsRoot); });
}

void FilmCamera::save(const std::string& path) const {
    if (!out_.savePng(path))
        throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

int screenshotScript(ScriptRunner& runner, const std::vector<ScriptLine>& lines,
                     const std::string& path, PictureSize size) {
    FilmCamera camera(size);
    if (!camera.ok()) return 2;
    runner.onFrame([&] { camera.advance(runner); });
    runner.onShot([&](const std::string& shot) {
        camera.draw(runner);
        camera.save(shot);
    });
    const int status = runner.run(lines);
    try {
        camera.draw(runner);
        camera.save(path);
    } catch (const std::runtime_error& e) {
        std::cerr << "riffhouse: " << e.what() << '\n';
        return 2;
    }
    return status;
}

} // namespace app
