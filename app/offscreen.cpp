/*
 * Pairs an SDL surface with a software renderer drawing into it, and saves the surface's pixels as
 * PNG.
 */
#include "app/offscreen.hpp"

#include "app/png_file.hpp"

#include <iostream>

namespace app {

Offscreen::Offscreen(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
    if (!renderer_) std::cerr << "riffhouse: cannot render offscreen: " << SDL_GetError() << '\n';
}

Offscreen::~Offscreen() {
    // The renderer goes first, since it draws into the surface; either may be null after a failed
    // construction.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool Offscreen::savePng(const std::string& path) const {
    return writePng(surface_, path);
}

} // namespace app
