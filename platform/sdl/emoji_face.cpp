/*
 * Draws emoji as surfaces from one of two sources, chosen by the file's ending: a font through
 * SDL_ttf, or a text index of rectangles with a BMP sheet beside it. Either is opened in its
 * constructor, which throws FontError on failure. provides looks at one code point but render
 * takes a whole piece, so an atlas may say yes to the first and still return null for the second.
 */
#include "platform/sdl/emoji_face.hpp"

#include "platform/sdl/glyph_cache.hpp"
#include "platform/sdl/mixed_text.hpp"

#include <SDL_ttf.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace platform {
namespace {

// The emoji font is a bitmap font with one native size.
constexpr int kEmojiSize = 109;

class FontEmoji final : public EmojiFace {
public:
    explicit FontEmoji(const std::string& file) : font_(TTF_OpenFont(file.c_str(), kEmojiSize)) {
        if (!font_) throw FontError("cannot open the font " + file + ": " + TTF_GetError());
    }
    ~FontEmoji() override { TTF_CloseFont(font_); }
    // A copy would close the same font twice.
    FontEmoji(const FontEmoji&) = delete;
    FontEmoji& operator=(const FontEmoji&) = delete;

    bool provides(Uint32 codePoint) const override {
        return TTF_GlyphIsProvided32(font_, codePoint) != 0;
    }
    SDL_Surface* render(const std::string& piece) const override {
        return TTF_RenderUTF8_Blended(font_, piece.c_str(), SDL_Color{255, 255, 255, 255});
    }

private:
    TTF_Font* font_;
};

Uint32 firstCodePoint(std::string_view piece) {
    std::size_t pos = 0;
    return nextCodePoint(piece, pos);
}

class AtlasEmoji final : public EmojiFace {
public:
    explicit AtlasEmoji(const std::string& index) {
        // "a.txt" gives "a.bmp"; open has checked the ending, so there are four characters to cut.
        const std::string picture = index.substr(0, index.size() - 4) + ".bmp";
        std::ifstream in(index);
        if (!in) throw FontError("cannot open the emoji atlas " + index);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::istringstream fields(line);
            SDL_Rect at{};
            std::string piece;
            // get takes exactly one blank and getline the rest, so an empty line is refused too.
            if (!(fields >> at.x >> at.y >> at.w >> at.h) || fields.get() != ' ' ||
                !std::getline(fields, piece) || piece.empty())
                throw FontError(index + ":" + std::to_string(number) + ": not \"X Y W H EMOJI\"");
            starts_.insert(firstCodePoint(piece));
            places_[piece] = at;
        }
        // Loaded last, since a constructor that throws runs no destructor and an earlier sheet
        // would leak on a bad line.
        sheet_ = SDL_LoadBMP(picture.c_str());
        if (!sheet_)
            throw FontError("cannot open the emoji atlas " + picture + ": " + SDL_GetError());
        // Copies colour and alpha unchanged; blending onto the zeroed target would darken
        // half-transparent edges.
        SDL_SetSurfaceBlendMode(sheet_, SDL_BLENDMODE_NONE);
    }
    ~AtlasEmoji() override { SDL_FreeSurface(sheet_); }
    AtlasEmoji(const AtlasEmoji&) = delete;
    AtlasEmoji& operator=(const AtlasEmoji&) = delete;

    bool provides(Uint32 codePoint) const override { return starts_.contains(codePoint); }
    SDL_Surface* render(const std::string& piece) const override {
        auto it = places_.find(piece);
        // A picture asked for without its emoji-style selector is the same picture.
        if (it == places_.end()) it = places_.find(piece + "\uFE0F");
        if (it == places_.end()) return nullptr;
        SDL_Rect at = it->second;
        SDL_Surface* out =
            SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (out) SDL_BlitSurface(sheet_, &at, out, nullptr);
        return out;
    }

private:
    SDL_Surface* sheet_ = nullptr;
    std::map<std::string, SDL_Rect> places_;
    std::set<Uint32> starts_;
};

} // namespace

std::unique_ptr<EmojiFace> EmojiFace::open(const std::string& file) {
    if (file.ends_with(".txt")) return std::make_unique<AtlasEmoji>(file);
    return std::make_unique<FontEmoji>(file);
}

// Writes a line the atlas constructor can read back, such as "0 109 20 30 " and then the piece,
// provided the piece is neither empty nor holds a line break.
std::string atlasLine(const SDL_Rect& at, std::string_view piece) {
    std::ostringstream line;
    line << at.x << ' ' << at.y << ' ' << at.w << ' ' << at.h << ' ' << piece << '\n';
    return line.str();
}

} // namespace platform
