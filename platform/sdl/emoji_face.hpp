#pragma once
// Where the emoji pictures come from: the colour emoji font, or an atlas of the pictures the
// game's texts use, made from that font when the game is built (tools/emoji_atlas.cpp). The
// browser build draws from the atlas: the font alone is 10.9 MB to download.

#include <SDL.h>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class EmojiFace {
public:
    // A font file, or an atlas's index (a file ending in ".txt", its picture beside it with
    // ".bmp" in its place). Throws FontError naming the file that cannot be used.
    static std::unique_ptr<EmojiFace> open(const std::string& file);
    virtual ~EmojiFace() = default;

    // Whether an emoji starts with this code point.
    virtual bool provides(Uint32 codePoint) const = 0;
    // The picture of one emoji (with its joiners and selectors), in its own colours; null when
    // there is none. The caller frees it.
    virtual SDL_Surface* render(const std::string& piece) const = 0;
};

// One line of an atlas's index: where the picture of `piece` lies ("X Y W H PIECE").
std::string atlasLine(const SDL_Rect& at, std::string_view piece);

} // namespace platform
