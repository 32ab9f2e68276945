// A film's pictures drawn in bands at once are the pictures one renderer draws whole.

#include "app/film/film_camera.hpp"
#include "app/script.hpp"
#include "tests/app/played_script.hpp"
#include "tests/support/temp_dir.hpp"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Rows of two pictures that differ.
std::vector<int> differingRows(const SDL_Surface& a, const SDL_Surface& b) {
    std::vector<int> rows;
    // Each row starts at its own surface's pitch, but only w * 4 bytes are compared, so padding at
    // the end of a row cannot count as a difference. Both pictures must have the same size and
    // four bytes a pixel.
    for (int y = 0; y < a.h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch,
                        static_cast<const Uint8*>(b.pixels) + y * b.pitch,
                        static_cast<std::size_t>(a.w) * 4) != 0)
            rows.push_back(y);
    return rows;
}

TEST(PictureBands, AFilmsPicturesAreThePicturesDrawnWhole) {
    const std::string file = std::string(RIFFHOUSE_CONTENT_DIR) + "/promo/first_song.script";
    testing_support::PlayedScript played(file);
    app::ScriptRunner& runner = played.runner;

    const app::PictureSize size{1080, 1920};
    app::FilmCamera banded(size);
    app::Offscreen whole(size.width, size.height);
    platform::SceneRenderer renderer(whole.renderer());
    app::FilmView view;
    ASSERT_TRUE(banded.ok() && whole.ok());
    int frame = 0, compared = 0;
    runner.onFrame([&] {
        // Both sides advance on every frame, also on those not compared, so that they have seen
        // the same frames when a picture is drawn. Moving this below the return would let them
        // skip 66 of 67.
        banded.advance(runner);
        renderer.advance(runner.session().scene());
        // Every second or so: the stage moving, menus opening, particles and the hand.
        if (++frame % 67 != 0) return;
        banded.draw(runner);
        view.draw(renderer, runner.session().scene(), runner.film());
        // SDL may hold drawing back in a batch; presenting carries it out before the surface's
        // pixels are read.
        SDL_RenderPresent(whole.renderer());
        const std::vector<int> rows = differingRows(banded.picture().surface(), whole.surface());
        // The message is built only on failure, so rows.front() is not reached with an empty list.
        EXPECT_TRUE(rows.empty()) << "frame " << frame << ": " << rows.size()
                                  << " rows differ, the first " << rows.front();
        ++compared;
    });
    ASSERT_EQ(runner.run(app::parseScript(testing_support::readFile(file), file)), 0)
        << played.err.str();
    // Guards against a script too short to prove anything: 16 comparisons need at least 16 * 67 =
    // 1072 frames.
    EXPECT_GT(compared, 15);
}

} // namespace
