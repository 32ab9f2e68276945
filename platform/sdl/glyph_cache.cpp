/*
 * Renders a text or an emoji to a surface, turns it into a texture and keeps it under everything
 * that shapes its pixels, so that later frames only look it up. A miss renders, greys if asked and
 * ends in keep(), which stamps the entry with the current frame; a hit renews that stamp.
 * endFrame() advances the frame count and drops stale entries, and a pointer handed out holds only
 * until its entry is dropped. Fonts are opened on first use for each weight and size and stay open
 * as long as the cache.
 */
#include "platform/sdl/glyph_cache.hpp"

#include "platform/sdl/mixed_text.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace platform {
namespace {

constexpr std::uint64_t kKeepFrames = 300;
constexpr SDL_Color kWhite{255, 255, 255, 255};

TTF_Font* openFont(const std::string& file, int size) {
    // Caches on several threads (the bands of a film's picture) share the font library,
    // which opens faces one at a time; each face is then its own cache's alone.
    static std::mutex opening;
    const std::lock_guard lock(opening);
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) throw FontError("cannot open the font " + file + ": " + TTF_GetError());
    return font;
}

int wrappedAlign(engine::Align align) {
    switch (align) {
    case engine::Align::left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case engine::Align::right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case engine::Align::center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// The width of the text's widest word: the wrapping breaks a word wider than the line
// within it ("1332000.0" over "M").
int widestWord(TTF_Font* font, const std::string& text) {
    int widest = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find_first_of(" \n", from);
        if (end == std::string::npos) end = text.size();
        if (end > from) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, text.substr(from, end - from).c_str(), &w, &h);
            widest = std::max(widest, w);
        }
        from = end + 1;
    }
    return widest;
}

// Turns a picture's colours into their greys, keeping its alpha.
SDL_Surface* greyed(SDL_Surface* surface) {
    if (!surface) return nullptr;
    // The surface passed in is freed whether or not the conversion worked, so the caller may use
    // only the returned one.
    SDL_Surface* out = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!out || SDL_LockSurface(out) != 0) return out;
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            const Uint32 p = row[x];
            // greyLevel is a weighted sum, so channels of 0..255 give a level of 0..255: pure red
            // gives 0.299 * 255 = 76.2, and 0xffff0000 becomes 0xff4c4c4c.
            const float level =
                greyLevel(static_cast<float>((p >> 16) & 0xff), static_cast<float>((p >> 8) & 0xff),
                          static_cast<float>(p & 0xff));
            const auto g = static_cast<Uint32>(std::clamp(std::lround(level), 0L, 255L));
            row[x] = (p & 0xff000000u) | (g << 16) | (g << 8) | g;
        }
    }
    SDL_UnlockSurface(out);
    return out;
}

} // namespace

GlyphCache::GlyphCache(SDL_Renderer* renderer, const FontFiles& files)
    : renderer_(renderer), files_(files) {
    if (TTF_Init() != 0)
        throw FontError(std::string("cannot start the font library: ") + TTF_GetError());
    try {
        // Open every file now, so that a missing one is reported at start.
        font(false, 24);
        font(true, 24);
        emoji_ = EmojiFace::open(files_.emoji);
    } catch (...) {
        // A constructor that throws never gets its destructor run, so the fonts opened so far are
        // closed here.
        for (auto& [key, f] : fonts_)
            TTF_CloseFont(f);
        TTF_Quit();
        throw;
    }
}

GlyphCache::~GlyphCache() {
    for (auto& [key, e] : texts_)
        if (e.glyph.texture) SDL_DestroyTexture(e.glyph.texture);
    for (auto& [key, e] : pictures_)
        if (e.glyph.texture) SDL_DestroyTexture(e.glyph.texture);
    for (auto& [key, f] : fonts_)
        TTF_CloseFont(f);
    // Members are destroyed only after this body, and the face may hold a font of its own, which
    // must go before TTF_Quit.
    emoji_.reset();
    TTF_Quit();
}

TTF_Font* GlyphCache::font(bool bold, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    auto& slot = fonts_[{bold, pixelSize}];
    if (!slot) slot = openFont(bold ? files_.bold : files_.regular, pixelSize);
    return slot;
}

const GlyphTexture* GlyphCache::keep(Entry& entry, SDL_Surface* surface) {
    // Stamped even when there is no surface: the empty entry then answers null from the cache
    // instead of rendering again each frame.
    entry.lastUsed = frame_;
    if (!surface) return nullptr;
    entry.glyph.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.glyph.width = surface->w;
    entry.glyph.height = surface->h;
    entry.glyph.serial = ++made_;
    SDL_FreeSurface(surface);
    if (!entry.glyph.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.glyph.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.glyph.texture, SDL_ScaleModeLinear);
    return &entry.glyph;
}

const GlyphTexture* GlyphCache::text(const std::string& text, const TextStyle& style,
                                     engine::Color color, bool grey) {
    if (text.empty()) return nullptr;
    const bool mixed = needsEmojiFont(text, font(style.bold, style.pixelSize), *emoji_);
    auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Plain text is rendered white under one key whatever its colour; mixed text bakes the colour
    // in and needs an entry for each: (1, 0.5, 0) gives the key 0xff8000. Alpha is left out of
    // both.
    const SDL_Color ink =
        mixed ? SDL_Color{channel(color.r), channel(color.g), channel(color.b), 255} : kWhite;
    const Uint32 inkKey = (Uint32{ink.r} << 16) | (Uint32{ink.g} << 8) | ink.b;
    // A white text greys by its tint alone; one in its own colours needs grey pixels.
    grey = grey && mixed;
    // The key holds the requested size, not the one the text ends up at, so a hit skips the whole
    // search below. Map nodes stay put, so the returned pointer survives later insertions.
    auto [it, fresh] = texts_.try_emplace({text, style.key(), inkKey, grey});
    if (!fresh) {
        it->second.lastUsed = frame_;
        return it->second.glyph.texture ? &it->second.glyph : nullptr;
    }
    SDL_Surface* surface = nullptr;
    bool fits = false;
    // Shrink step by step until the text fits its box (down to half its size).
    const int smallest =
        std::max(4, style.smallestSize > 0 ? std::min(style.smallestSize, style.pixelSize)
                                           : style.pixelSize / 2);
    // Integer steps of nine tenths: 24, 21, 18, 16, 14, 12 for a text that never fits its box. The
    // size falls with each step until `smallest`, so the loop ends.
    for (int size = style.pixelSize;; size = std::max(smallest, size * 9 / 10)) {
        TTF_Font* f = font(style.bold, size);
        const auto wrap = static_cast<Uint32>(std::max(0, style.wrapWidth));
        if (mixed) {
            surface = renderMixedText(text, f, *emoji_, ink, style.align, style.wrapWidth);
        } else {
            // The alignment is a setting of the font, which texts of other alignments share, so it
            // is set before each rendering.
            TTF_SetFontWrappedAlign(f, wrappedAlign(style.align));
            surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), kWhite, wrap);
        }
        // A word longer than the line (a large number) must not wrap: it must fit as well.
        const int widest = mixed ? (surface ? surface->w : 0) : widestWord(f, text);
        // Limits of zero or less do not count, and a failed rendering counts as fitting, which
        // ends the search. renderMixedText() never breaks a word, so there the surface's own width
        // already shows one that is too long.
        fits = !surface || ((style.maxHeight <= 0 || surface->h <= style.maxHeight) &&
                            (style.wrapWidth <= 0 ||
                             (surface->w <= style.wrapWidth && widest <= style.wrapWidth)));
        if (fits || size <= smallest) break;
        SDL_FreeSurface(surface);
    }
    it->second.glyph.coloured = mixed;
    it->second.glyph.overflows = !fits;
    return keep(it->second, grey ? greyed(surface) : surface);
}

const GlyphTexture* GlyphCache::picture(const std::string& sprite, bool grey) {
    if (sprite.empty()) return nullptr;
    auto [it, fresh] = pictures_.try_emplace({sprite, grey});
    if (!fresh) {
        it->second.lastUsed = frame_;
        return it->second.glyph.texture ? &it->second.glyph : nullptr;
    }
    std::size_t first = 0;
    // Only the first code point chooses the source; the check for an empty sprite above keeps
    // nextCodePoint() within the string.
    SDL_Surface* surface = emoji_->provides(nextCodePoint(sprite, first))
                               ? emoji_->render(sprite)
                               : TTF_RenderUTF8_Blended(font(true, 96), sprite.c_str(), kWhite);
    return keep(it->second, grey ? greyed(surface) : surface);
}

void GlyphCache::endFrame() {
    ++frame_;
    auto sweep = [this](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            // An entry last used in frame 10 goes when the count reaches 311. The texture is a
            // bare pointer, so it is destroyed before its entry is erased.
            if (frame_ - it->second.lastUsed > kKeepFrames) {
                if (it->second.glyph.texture) SDL_DestroyTexture(it->second.glyph.texture);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(texts_);
    sweep(pictures_);
}

} // namespace platform
