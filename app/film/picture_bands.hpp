#pragma once
// One picture drawn by several scene renderers at once, each confined to a band of its rows
// and each band on a thread of its own (the first on the caller's): at a film's size the
// software renderer's filling of pixels is most of a picture's cost. The number of bands is
// fixed rather than the machine's cores, so that a film's bytes do not depend on the machine.

#include "platform/sdl/scene_renderer.hpp"

#include <SDL.h>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace app {

class PictureBands {
public:
    static constexpr int kBands = 4;

    // Renderers over `picture`'s pixels, the first band drawn by `renderer` (which draws on
    // `picture`); both must outlive this. Throws platform::FontError as SceneRenderer does,
    // std::runtime_error when a band's renderer cannot be made.
    PictureBands(SDL_Surface& picture, SDL_Renderer* renderer);
    ~PictureBands();
    PictureBands(const PictureBands&) = delete;
    PictureBands& operator=(const PictureBands&) = delete;

    // For what every band's renderer must do alike (moving particles, leaving roots out).
    template <typename F> void forEach(F&& f) {
        for (Band& band : bands_)
            f(*band.scene);
    }
    // Calls `draw` with each band's renderer, all at once, and returns when the whole
    // picture is drawn; an exception of any band is thrown here. `draw` must only read what
    // it draws. It first runs once in a look on this thread, which fills the scene's lazy
    // caches (component lookups, the tree order) before the bands read them together, and
    // tells where the bands may meet: the picture is the one a single renderer would draw.
    void draw(const std::function<void(platform::SceneRenderer&)>& draw);

private:
    struct FreeSurface {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct DestroyRenderer {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    // Destroyed in reverse: the scene renderer, then the renderer, then the surface.
    struct Band {
        std::unique_ptr<SDL_Surface, FreeSurface> surface; // shares the picture's pixels
        std::unique_ptr<SDL_Renderer, DestroyRenderer> owned;
        SDL_Renderer* renderer = nullptr;
        std::unique_ptr<platform::SceneRenderer> scene;
        int top = 0, rows = 0; // of this picture
        double seconds = 0;    // its last drawing's
    };

    void work(Band& band);
    void drawBand(Band& band);
    // Confines each band to its rows for the picture the first band's look summed up: near
    // the aimed edges, meeting only on rows that no scaled copy crosses. Any edges give the
    // same picture, so they may follow the time each band took.
    void placeEdges();
    void balance();

    int width_, height_;
    std::vector<double> aims_; // rows where the bands should meet, top to bottom
    std::vector<Band> bands_;
    std::mutex mutex_;
    std::condition_variable changed_;
    const std::function<void(platform::SceneRenderer&)>* job_ = nullptr;
    std::uint64_t round_ = 0; // pictures asked for so far
    int unfinished_ = 0;      // bands of this round still drawing
    bool stopping_ = false;
    std::exception_ptr failed_;
    std::vector<std::thread> workers_;
};

} // namespace app
