#pragma once
// Textures of texts (DejaVu Sans) and emoji pictures (Noto Color Emoji, or an atlas made from
// it: emoji_face.hpp) for one SDL renderer.
// Textures are white so that one texture serves every colour; entries unused for a while are
// dropped, since counters change their text every frame.

#include "platform/engine/controls.hpp"
#include "platform/sdl/emoji_face.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

namespace platform {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How light a colour looks, 0..1: the grey it turns into when greyed.
inline float greyLevel(float r, float g, float b) {
    return 0.299f * r + 0.587f * g + 0.114f * b;
}

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // The font, or an atlas's index (EmojiFace::open).
    std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

struct GlyphTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool coloured = false;  // drawn in its own colours rather than white for tinting
    bool overflows = false; // a text larger than its box even at its smallest size
    // Never given twice: a texture made anew may get the address of one dropped before.
    std::uint64_t serial = 0;
};

struct TextStyle {
    int pixelSize = 24;
    bool bold = false;
    engine::Align align = engine::Align::center;
    int wrapWidth = 0; // pixels; 0 breaks lines only at line breaks
    int maxHeight = 0; // pixels; a taller text is set smaller, down to half its size
    // The smallest it is set at to fit; 0: half its size. A text drawn larger for the player
    // still shrinks as far as it would at its own size.
    int smallestSize = 0;
    auto key() const {
        return std::tuple(pixelSize, bold, align, wrapWidth, maxHeight, smallestSize);
    }
};

class GlyphCache {
public:
    // Throws FontError naming the font file that cannot be opened.
    GlyphCache(SDL_Renderer* renderer, const FontFiles& files);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // Null for an empty text. Plain texts come white; a text with emoji in it comes in its
    // colour, since tinting would paint the emoji too, and in greys when `greyed`.
    const GlyphTexture* text(const std::string& text, const TextStyle& style, engine::Color color,
                             bool greyed = false);
    // An emoji from the colour font, in greys when `greyed`; a sprite the font lacks is drawn
    // in bold text instead.
    const GlyphTexture* picture(const std::string& sprite, bool greyed = false);
    // Call once per drawn frame.
    void endFrame();

private:
    struct Entry {
        GlyphTexture glyph;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* font(bool bold, int pixelSize);
    const GlyphTexture* keep(Entry& entry, SDL_Surface* surface);

    SDL_Renderer* renderer_;
    FontFiles files_;
    std::unique_ptr<EmojiFace> emoji_;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, decltype(TextStyle{}.key()), Uint32, bool>, Entry> texts_;
    std::map<std::pair<std::string, bool>, Entry> pictures_;
    std::uint64_t frame_ = 0;
    std::uint64_t made_ = 0;
};

} // namespace platform
