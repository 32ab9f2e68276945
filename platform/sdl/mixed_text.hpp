#pragma once
// Texts that mix letters and emoji ("🎤 REC"): the letters come from the text font, the emoji
// from the colour emoji font, scaled to the line, laid out and wrapped together.

#include "platform/engine/controls.hpp"
#include "platform/sdl/emoji_face.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The code point at `pos`, moving `pos` past it; malformed bytes read as U+FFFD.
Uint32 nextCodePoint(std::string_view text, std::size_t& pos);

// Whether some character of the text is missing from `letters` but drawn by `emoji`.
bool needsEmojiFont(std::string_view text, TTF_Font* letters, const EmojiFace& emoji);

// The emoji of the text as they are drawn, each with its joiners and selectors.
std::vector<std::string> emojiPieces(std::string_view text, TTF_Font* letters,
                                     const EmojiFace& emoji);

// The text in `color`, lines aligned and wrapped at `wrapWidth` pixels (0: only at line
// breaks); null when nothing could be drawn. The caller frees the surface.
SDL_Surface* renderMixedText(std::string_view text, TTF_Font* letters, const EmojiFace& emoji,
                             SDL_Color color, engine::Align align, int wrapWidth);

} // namespace platform
