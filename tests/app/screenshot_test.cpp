// Runs the real program offscreen and looks at the picture it saved.

#include "tests/support/temp_dir.hpp"

#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/wait.h>

namespace {

TEST(Screenshot, TheProgramSavesAFullCanvasPicture) {
    testing_support::TempDir dir;
    const std::string shot = (dir / "shot.png").string();
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                std::string(RIFFHOUSE_BINARY) + "' --screenshot '" + shot +
                                "' --frames 30 --save '" + (dir / "save.db").string() + "'";
    // Fatal, because the rest of the test needs the picture this run writes.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converting to a 32-bit format lets each pixel be read as one Uint32, whatever layout the PNG
    // was loaded in. The result is a separate surface, so the loaded one can be freed at once.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    std::set<Uint32> colours;
    // Every fourth pixel of every fourth row is enough: 135 by 240, or 32,400 samples. `pitch`
    // counts bytes and may include padding, so the row offset is added to a byte pointer before
    // the cast.
    for (int y = 0; y < image->h; y += 4) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) +
                                                          y * image->pitch);
        for (int x = 0; x < image->w; x += 4)
            colours.insert(row[x]);
    }
    SDL_FreeSurface(image);
    EXPECT_GT(colours.size(), 8u) << "the picture is (almost) one colour";
}

TEST(Screenshot, ASizeForTheGamesOwnScreenshotIsRefusedNotIgnored) {
    testing_support::TempDir dir;
    const std::string shot = (dir / "shot.png").string();
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                std::string(RIFFHOUSE_BINARY) + "' --screenshot '" + shot +
                                "' --size 270x480 --frames 2 --save '" +
                                (dir / "save.db").string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. WEXITSTATUS has a meaning only after a
    // normal exit, so that is asserted first.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 2) << command;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

} // namespace
