#pragma once
// Draws a film's overlay over the game's picture: the game framed by the film's camera, then
// the caption, the ripples, the hand cursor and the fade, from a little scene of their own
// that the game never sees.

#include "app/film/film_overlay.hpp"
#include "platform/engine.hpp"
#include "platform/sdl/scene_renderer.hpp"

#include <vector>

namespace app {

class FilmView {
public:
    FilmView();

    // One whole picture: the game's scene through the film's camera, and the overlay on top.
    void draw(platform::SceneRenderer& renderer, const engine::Scene& game,
              const FilmOverlay& film);
    // The two halves of a draw, for renderers that draw the bands of one picture at once:
    // the overlay follows the film and the game once, then each renderer draws.
    void follow(const FilmOverlay& film, const engine::Scene& game);
    void drawFollowed(platform::SceneRenderer& renderer, const engine::Scene& game) const;

private:
    void followSpotlight(const FilmOverlay& film, const engine::Scene& game);

    engine::Scene scene_;
    Framing framing_;
    engine::Object* caption_ = nullptr;
    engine::CanvasGroup* captionFade_ = nullptr;
    engine::Text* captionText_ = nullptr;
    engine::Text* captionShadow_ = nullptr;
    engine::Image* captionBack_ = nullptr;
    std::vector<engine::Image*> ripples_;
    engine::Object* spotlight_ = nullptr;
    engine::CanvasGroup* spotlightFade_ = nullptr;
    engine::Image* spotlightGlow_ = nullptr;
    // The dim around the light, in rows left and right of it, a few rings for a soft edge.
    std::vector<std::pair<engine::Image*, engine::Image*>> dimRows_;
    engine::Object* cursor_ = nullptr;
    engine::Image* fade_ = nullptr;
};

} // namespace app
