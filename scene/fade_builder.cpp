/*
 * Lays a black panel over the whole canvas under a CanvasGroup with alpha 1, and returns the
 * UIController added to that same object.
 */
#include "scene/fade_builder.hpp"

#include "scene/builder.hpp"
#include "ui/ui_controller.hpp"

namespace game {

UIController& buildGameFade(const Builder& b, engine::Object& canvas) {
    const engine::Vec2 full{engine::kCanvasWidth, engine::kCanvasHeight};
    engine::Object& o = b.node("GameFade", &canvas, {}, full);
    auto& group = o.add<engine::CanvasGroup>();
    group.alpha = 1;
    group.interactable = false;
    b.panel("FadePanel", o, {}, full, engine::Color::rgb(0x000000));
    return o.add<UIController>();
}

} // namespace game
