// The reference for the window's cost: a plain SDL2 program, written as a careful game would
// be, that draws what the game's window draws in a frame: a picture over the whole window,
// COPIES sprites and TRIANGLES triangles of shapes (in one call), 60 times a second, and waits
// for events while it is hidden. Runs until SIGTERM or the window is closed.
//   riffhouse_reference_window COPIES TRIANGLES

#include <SDL.h>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <vector>

namespace {

std::atomic<bool> stopped{false};

SDL_Texture* filled(SDL_Renderer* renderer, int w, int h, Uint32 argb) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, argb);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const int copies = std::atoi(argv[1]);
    const int triangles = std::atoi(argv[2]);
    std::signal(SIGTERM, [](int) { stopped = true; });
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
    SDL_Window* window = SDL_CreateWindow("Reference", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (!renderer) return 2;
    SDL_Texture* backdrop = filled(renderer, 540, 960, 0xff201828);
    SDL_Texture* sprite = filled(renderer, 48, 48, 0xc0f0a040);
    std::vector<SDL_Vertex> vertices;
    for (int i = 0; i < triangles; ++i) {
        const float x = static_cast<float>((i * 37) % 500), y = static_cast<float>((i * 53) % 920);
        const SDL_Color c{static_cast<Uint8>(i * 7), 120, 200, 220};
        vertices.push_back({{x, y}, c, {0, 0}});
        vertices.push_back({{x + 40, y}, c, {0, 0}});
        vertices.push_back({{x, y + 40}, c, {0, 0}});
    }
    Uint64 frame = 0;
    while (!stopped) {
        SDL_Event e;
        const bool hidden =
            (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
        if (hidden ? SDL_WaitEventTimeout(&e, 250) : SDL_PollEvent(&e)) {
            do {
                if (e.type == SDL_QUIT) stopped = true;
            } while (SDL_PollEvent(&e));
        }
        if (hidden) continue;
        const Uint64 start = SDL_GetTicks64();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        for (int i = 0; i < copies; ++i) {
            const double t = static_cast<double>(frame) * 0.02 + i;
            const SDL_Rect at{static_cast<int>(246 + 200 * std::sin(t)),
                              static_cast<int>(456 + 400 * std::cos(t * 0.7)), 48, 48};
            SDL_RenderCopy(renderer, sprite, nullptr, &at);
        }
        if (!vertices.empty())
            SDL_RenderGeometry(renderer, nullptr, vertices.data(),
                               static_cast<int>(vertices.size()), nullptr, 0);
        SDL_RenderPresent(renderer);
        ++frame;
        const Uint64 spent = SDL_GetTicks64() - start;
        if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
