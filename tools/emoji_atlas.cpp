// riffhouse-emoji-atlas OUT.txt FILE...: the atlas of every emoji the files' texts show (the
// tuning, the sources), drawn from the colour emoji font as the game draws them: OUT.txt says
// where each lies in the picture OUT.bmp. The browser build draws its emoji from it.

#include "platform/sdl/emoji_face.hpp"
#include "platform/sdl/glyph_cache.hpp"
#include "platform/sdl/mixed_text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The height the pictures are kept at: a member's portrait on the band page is drawn larger still,
// but the download grows with the square of it (96: 1 MB gzipped of the 2.9 MB first load).
constexpr int kHeight = 96;
constexpr int kSheetWidth = 1024;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The picture at kHeight, in the sheet's format.
Surface scaled(const Surface& picture) {
    Surface argb(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || argb->h == 0) return nullptr;
    const int width = std::max(1, argb->w * kHeight / argb->h);
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, width, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (out && SDL_SoftStretchLinear(argb.get(), nullptr, out.get(), nullptr) != 0) return nullptr;
    return out;
}

int makeAtlas(const std::string& index, const std::vector<std::string>& inputs) {
    const platform::FontFiles fonts;
    TTF_Font* letters = TTF_OpenFont(fonts.regular.c_str(), 24);
    if (!letters) {
        std::cerr << "riffhouse-emoji-atlas: cannot open " << fonts.regular << '\n';
        return 2;
    }
    const auto emoji = platform::EmojiFace::open(fonts.emoji);
    std::set<std::string> pieces;
    for (const std::string& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        if (!in) {
            std::cerr << "riffhouse-emoji-atlas: cannot read " << input << '\n';
            return 2;
        }
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        for (std::string& piece : platform::emojiPieces(text, letters, *emoji))
            pieces.insert(std::move(piece));
    }
    TTF_CloseFont(letters);

    std::vector<std::pair<std::string, Surface>> pictures;
    for (const std::string& piece : pieces) {
        Surface drawn(emoji->render(piece));
        if (!drawn) continue;
        if (Surface small = scaled(drawn)) pictures.emplace_back(piece, std::move(small));
    }
    // Rows of pictures, left to right.
    std::vector<SDL_Rect> places;
    SDL_Point at{0, 0};
    for (const auto& [piece, picture] : pictures) {
        if (at.x + picture->w > kSheetWidth) at = {0, at.y + kHeight};
        places.push_back({at.x, at.y, picture->w, picture->h});
        at.x += picture->w;
    }
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, at.y + kHeight, 32,
                                                 SDL_PIXELFORMAT_ARGB8888));
    if (!sheet) return 2;
    SDL_FillRect(sheet.get(), nullptr, 0);
    std::ofstream out(index, std::ios::binary);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SDL_SetSurfaceBlendMode(pictures[i].second.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(pictures[i].second.get(), nullptr, sheet.get(), &places[i]);
        out << platform::atlasLine(places[i], pictures[i].first);
    }
    const std::string picture = index.substr(0, index.size() - 4) + ".bmp";
    if (!out || SDL_SaveBMP(sheet.get(), picture.c_str()) != 0) {
        std::cerr << "riffhouse-emoji-atlas: cannot write " << index << " and " << picture << '\n';
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string index = argc > 1 ? argv[1] : "";
    if (argc < 3 || !index.ends_with(".txt")) {
        std::cerr << "usage: riffhouse-emoji-atlas OUT.txt FILE...\n";
        return 2;
    }
    if (TTF_Init() != 0) {
        std::cerr << "riffhouse-emoji-atlas: " << TTF_GetError() << '\n';
        return 2;
    }
    int status = 2;
    try {
        status = makeAtlas(index, std::vector<std::string>(argv + 2, argv + argc));
    } catch (const platform::FontError& e) {
        std::cerr << "riffhouse-emoji-atlas: " << e.what() << '\n';
    }
    TTF_Quit();
    return status;
}
