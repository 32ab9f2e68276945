#pragma once
// Draws the screen as the window does, into a picture nobody sees, to find the texts that
// spill out of their boxes.

#include "platform/engine.hpp"
#include "platform/sdl/scene_renderer.hpp"

#include <SDL.h>
#include <vector>

namespace testing_support {

class Drawing {
public:
    Drawing()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(engine::kCanvasWidth),
                                                  static_cast<int>(engine::kCanvasHeight), 32,
                                                  SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)), draw_(renderer_) {}
    ~Drawing() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    const std::vector<const engine::Object*>& overflowingTexts(const engine::Scene& scene) {
        draw_.draw(scene);
        return draw_.overflowingTexts();
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    platform::SceneRenderer draw_;
};

} // namespace testing_support
