#pragma once
// A picture drawn without a display: SDL's software renderer on a plain surface, which needs
// no video driver.

#include <SDL.h>
#include <memory>
#include <string>

namespace app {

class Offscreen {
public:
    // Reports on stderr when the picture cannot be made; see `ok`.
    Offscreen(int width, int height);
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    ~Offscreen();

    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    // 32-bit pixels, ARGB in each word.
    const SDL_Surface& surface() const { return *surface_; }
    SDL_Surface& surface() { return *surface_; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // Writes the picture as PNG; false, with IMG_GetError telling why, when it cannot.
    bool savePng(const std::string& path) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace app
