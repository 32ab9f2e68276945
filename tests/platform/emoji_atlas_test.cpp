// The emoji atlas the browser draws from: made by the tool from a text, read back by EmojiFace.

#include "platform/sdl/emoji_face.hpp"
#include "platform/sdl/glyph_cache.hpp"
#include "tests/support/temp_dir.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using testing_support::TempDir;

// The largest alpha of a picture's pixels.
int mostAlpha(SDL_Surface* picture) {
    // Converting first puts alpha in the top byte whatever format the picture came in. The copy is
    // freed below; the picture stays with the caller.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    int most = 0;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x) {
            // Steps by pitch, which counts bytes and may include padding at the end of a row, so
            // the width cannot be used in its place.
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            // With this format a pixel of 0xFF102030 shifted right by 24 gives 255.
            most = std::max(most, static_cast<int>(row[x] >> 24));
        }
    SDL_FreeSurface(argb);
    return most;
}

// Runs the real tool as a separate process over two texts, one plain and one JSON, so its writer
// is checked against the reader in EmojiFace.
TEST(EmojiAtlas, HoldsEveryEmojiOfTheTextsWithItsJoinersAndSelectors) {
    TempDir dir;
    testing_support::writeFile(dir / "a.txt", "Rock \xF0\x9F\x8E\xB8 and the singer "
                                              "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x8E\xA4");
    testing_support::writeFile(dir / "b.json", "{\"settings\": \"\xE2\x9A\x99\xEF\xB8\x8F\"}");
    const std::string command = std::string(RIFFHOUSE_EMOJI_ATLAS_TOOL) + " " +
                                (dir / "atlas.txt").string() + " " + (dir / "a.txt").string() +
                                " " + (dir / "b.json").string();
    // Stops here if the tool fails, since there would be no atlas to open.
    ASSERT_EQ(std::system(command.c_str()), 0);

    const auto atlas = platform::EmojiFace::open((dir / "atlas.txt").string());
    EXPECT_TRUE(atlas->provides(0x1F3B8)); // guitar
    // True because a held sequence starts with this code point, although the man alone has no
    // picture, as the last entry of the table below shows.
    EXPECT_TRUE(atlas->provides(0x1F468)); // the man who starts the singer
    EXPECT_FALSE(atlas->provides('R'));
    EXPECT_FALSE(atlas->provides(0x1F941)); // a drum, in no text
    const std::pair<std::string, bool> pieces[] = {
        {"\xF0\x9F\x8E\xB8", true},
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x8E\xA4", true},
        {"\xE2\x9A\x99\xEF\xB8\x8F", true},
        {"\xE2\x9A\x99", true}, // the same gear asked for without its selector
        {"\xF0\x9F\x91\xA8", false},
    };
    for (const auto& [piece, held] : pieces) {
        SCOPED_TRACE(piece);
        SDL_Surface* picture = atlas->render(piece);
        // Compares presence with expectation, so both a missing picture and an unexpected one
        // fail.
        ASSERT_EQ(picture != nullptr, held);
        if (!picture) continue;
        EXPECT_EQ(picture->h, 96);
        // At least one fully opaque pixel shows that the picture is not blank.
        EXPECT_EQ(mostAlpha(picture), 255);
        SDL_FreeSurface(picture);
    }
}

TEST(EmojiAtlas, ADamagedIndexIsReportedByItsLine) {
    TempDir dir;
    testing_support::writeFile(dir / "atlas.txt", "0 0 72 72 \xF0\x9F\x8E\xB8\n0 0 72\n");
    try {
        platform::EmojiFace::open((dir / "atlas.txt").string());
        // Reached only if open did not throw; without it a silently accepted index would pass the
        // test.
        ADD_FAILURE() << "a damaged index went unnoticed";
    } catch (const platform::FontError& e) {
        EXPECT_NE(std::string(e.what()).find("atlas.txt:2:"), std::string::npos) << e.what();
    }
}

} // namespace
