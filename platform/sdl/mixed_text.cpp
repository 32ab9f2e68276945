/*
 * Cuts a text into words, single spaces, line breaks and emoji, then lays these pieces out
 * together. split() chooses the font of a character through drawnAsEmoji(), the test
 * needsEmojiFont() also uses to tell whether the emoji font is needed. renderMixedText() measures
 * the pieces, gathers them into lines and only then creates the surface, whose size depends on the
 * lines. Pieces own their emoji pictures and the lines merely point at pieces, so the list must
 * not change once the lines are built.
 */
#include "platform/sdl/mixed_text.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace platform {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Joiners, variation selectors, skin tones, keycaps and tags belong to the emoji before them.
bool joinsEmoji(Uint32 cp) {
    return cp == 0x200d || cp == 0xfe0f || cp == 0xfe0e || cp == 0x20e3 ||
           (cp >= 0x1f3fb && cp <= 0x1f3ff) || (cp >= 0xe0020 && cp <= 0xe007f);
}

// Drawn from the emoji font: a character the text font lacks, or one asked for in emoji style
// by the variation selector after it.
bool drawnAsEmoji(Uint32 cp, Uint32 next, TTF_Font* letters, const EmojiFace& emoji) {
    // Plain ASCII stays with the letters without asking either font; a digit goes over only when
    // U+FE0F follows it, as in a keycap.
    if (cp <= 0x7f && next != 0xfe0f) return false;
    if (!emoji.provides(cp)) return false;
    return next == 0xfe0f || !TTF_GlyphIsProvided32(letters, cp);
}

// The code point after the one that ends at `pos`, or 0 at the end.
Uint32 peek(std::string_view text, std::size_t pos) {
    // `pos` is a copy, so the caller's place in the text does not move.
    return pos < text.size() ? nextCodePoint(text, pos) : 0;
}

enum class Kind { word, space, emoji, lineBreak };

struct Piece {
    Kind kind;
    std::string text;
    Surface picture; // emoji only, at the font's native size
    int width = 0;
};

std::vector<Piece> split(std::string_view text, TTF_Font* letters, const EmojiFace& emoji) {
    std::vector<Piece> pieces;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t from = pos;
        const Uint32 cp = nextCodePoint(text, pos);
        const std::string_view glyph = text.substr(from, pos - from);
        // A character after a zero-width joiner continues the emoji: U+1F469 U+200D U+1F4BB ends
        // up as one piece and is rendered as one picture.
        const bool afterJoiner = !pieces.empty() && pieces.back().kind == Kind::emoji &&
                                 pieces.back().text.ends_with("\u200d");
        // Selectors and joiners stay with what they modify.
        if (!pieces.empty() && (joinsEmoji(cp) || afterJoiner)) {
            pieces.back().text += glyph;
            continue;
        }
        Kind kind = Kind::word;
        if (cp == '\n')
            kind = Kind::lineBreak;
        else if (cp == ' ')
            kind = Kind::space;
        else if (drawnAsEmoji(cp, peek(text, pos), letters, emoji))
            kind = Kind::emoji;
        // Letters gather into words; each emoji is a piece of its own.
        if (kind == Kind::word && !pieces.empty() && pieces.back().kind == Kind::word)
            pieces.back().text += glyph;
        else
            pieces.push_back({kind, std::string(glyph), nullptr, 0});
    }
    return pieces;
}

} // namespace

// Needs `pos` within the text and moves it by at least one byte, so the callers' loops end. A
// stray continuation byte or a sequence cut off by the end of the text uses up one byte.
Uint32 nextCodePoint(std::string_view s, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(s[pos++]);
    if (lead < 0x80) return lead;
    const std::size_t extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
    if (extra == 0 || pos + extra > s.size()) return 0xfffd;
    // The lead byte keeps 5, 4 or 3 bits for 1, 2 or 3 following bytes, and each of those adds 6:
    // C3 A9 gives 3, then 3 * 64 + 0x29 = 0xe9.
    Uint32 cp = lead & (0x3fu >> extra);
    for (std::size_t i = 0; i < extra; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3fu);
    pos += extra;
    return cp;
}

bool needsEmojiFont(std::string_view text, TTF_Font* letters, const EmojiFace& emoji) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Uint32 cp = nextCodePoint(text, pos);
        if (drawnAsEmoji(cp, peek(text, pos), letters, emoji)) return true;
    }
    return false;
}

std::vector<std::string> emojiPieces(std::string_view text, TTF_Font* letters,
                                     const EmojiFace& emoji) {
    std::vector<std::string> found;
    for (Piece& p : split(text, letters, emoji))
        if (p.kind == Kind::emoji) found.push_back(std::move(p.text));
    return found;
}

SDL_Surface* renderMixedText(std::string_view text, TTF_Font* letters, const EmojiFace& emoji,
                             SDL_Color color, engine::Align align, int wrapWidth) {
    std::vector<Piece> pieces = split(text, letters, emoji);
    const int lineSkip = TTF_FontLineSkip(letters);
    const int emojiHeight = static_cast<int>(std::lround(TTF_FontHeight(letters) * 0.95));
    for (Piece& p : pieces) {
        if (p.kind == Kind::emoji) {
            p.picture.reset(emoji.render(p.text));
            // Scaled to the emoji height with its proportions kept: 136 by 128 at a height of 27
            // is 28 wide. Without a picture the width stays 0 and the piece takes no room.
            if (p.picture && p.picture->h > 0) p.width = p.picture->w * emojiHeight / p.picture->h;
        } else if (p.kind != Kind::lineBreak) {
            int h = 0;
            TTF_SizeUTF8(letters, p.text.c_str(), &p.width, &h);
        }
    }

    // Greedy lines; a line never starts with a space.
    std::vector<std::vector<const Piece*>> lines(1);
    std::vector<int> widths(1, 0);
    for (const Piece& p : pieces) {
        if (p.kind == Kind::lineBreak) {
            lines.emplace_back();
            widths.push_back(0);
            continue;
        }
        // With a limit of 100, a line of 70 and a space of 5, a word of 40 would reach 115: the
        // space is dropped again and the word opens the next line. A word wider than the limit
        // stays whole, which makes the surface wider than asked; GlyphCache::text() takes that as
        // not fitting.
        if (wrapWidth > 0 && !lines.back().empty() && widths.back() + p.width > wrapWidth &&
            p.kind != Kind::space) {
            while (!lines.back().empty() && lines.back().back()->kind == Kind::space) {
                widths.back() -= lines.back().back()->width;
                lines.back().pop_back();
            }
            lines.emplace_back();
            widths.push_back(0);
        }
        if (p.kind == Kind::space && lines.back().empty()) continue;
        lines.back().push_back(&p);
        widths.back() += p.width;
    }

    // A text of nothing but line breaks still gets a surface one pixel wide.
    const int width = std::max(1, *std::max_element(widths.begin(), widths.end()));
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, width, lineSkip * static_cast<int>(lines.size()),
                                               32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    // Transparent pixels carry the text's colour, so that smooth scaling blends a letter's edge
    // towards it and not towards black.
    SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, color.r, color.g, color.b, 0));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int x = align == engine::Align::left    ? 0
                : align == engine::Align::right ? width - widths[i]
                                                : (width - widths[i]) / 2;
        const int y = static_cast<int>(i) * lineSkip;
        for (const Piece* p : lines[i]) {
            // Pieces never overlap: copying keeps their own alpha instead of blending twice.
            if (p->kind == Kind::word) {
                Surface word(TTF_RenderUTF8_Blended(letters, p->text.c_str(), color));
                if (word) {
                    SDL_Surface* converted = SDL_ConvertSurface(word.get(), out->format, 0);
                    SDL_Rect at{x, y, converted ? converted->w : 0, converted ? converted->h : 0};
                    if (converted) {
                        SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_NONE);
                        SDL_BlitSurface(converted, nullptr, out.get(), &at);
                        SDL_FreeSurface(converted);
                    }
                }
            } else if (p->kind == Kind::emoji && p->picture) {
                // SDL_SoftStretchLinear wants both surfaces in the same 32-bit format.
                Surface picture(SDL_ConvertSurface(p->picture.get(), out->format, 0));
                SDL_Rect at{x, y + (lineSkip - emojiHeight) / 2, p->width, emojiHeight};
                if (picture) SDL_SoftStretchLinear(picture.get(), nullptr, out.get(), &at);
            }
            // Spaces draw nothing and only move the next piece along.
            x += p->width;
        }
    }
    return out.release();
}

} // namespace platform
