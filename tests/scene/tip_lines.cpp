/*
 * Counts the lines of a text by really laying it out. The text is rendered into a surface as wide
 * as its box, and the surface's height is divided by the font's line step.
 */
#include "tests/scene/tip_lines.hpp"

#include "platform/sdl/emoji_face.hpp"
#include "platform/sdl/glyph_cache.hpp"
#include "platform/sdl/mixed_text.hpp"

#include <SDL_ttf.h>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace testing_support {
namespace {

struct Fonts {
    Fonts() {
        if (TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
        emoji = platform::EmojiFace::open(platform::FontFiles{}.emoji);
    }
    ~Fonts() {
        // Members are destroyed after this body, so without the reset the face would outlive
        // TTF_Quit.
        emoji.reset();
        TTF_Quit();
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    std::unique_ptr<platform::EmojiFace> emoji;
};

} // namespace

int wrappedLines(const engine::Text& text, float scale, float textScale) {
    static const Fonts fonts;
    const platform::FontFiles files;
    // The text scale enlarges the letters but not the box below, so larger text wraps sooner.
    const int pixels = static_cast<int>(std::lround(text.fontSize * scale * textScale));
    TTF_Font* letters = TTF_OpenFont((text.bold ? files.bold : files.regular).c_str(), pixels);
    if (!letters) throw std::runtime_error(TTF_GetError());
    const int width = static_cast<int>(std::lround(text.object().worldRect().w * scale));
    SDL_Surface* drawn = platform::renderMixedText(text.text, letters, *fonts.emoji,
                                                   {255, 255, 255, 255}, text.align, width);
    const int skip = TTF_FontLineSkip(letters);
    // Rounding absorbs a last line that is not a full step high: 58 over 20 gives 3. No surface
    // means no lines.
    const int lines =
        drawn ? static_cast<int>(std::lround(static_cast<double>(drawn->h) / skip)) : 0;
    if (drawn) SDL_FreeSurface(drawn);
    TTF_CloseFont(letters);
    return lines;
}

} // namespace testing_support
