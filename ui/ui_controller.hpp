#pragma once
// A panel that fades in and out: the canvas group of its own object carries the alpha and
// whether presses reach it; its first child is the content that is shown or hidden.

#include "platform/engine.hpp"

#include <cstdint>

namespace game {

class UIController : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvas;
    engine::Ref<engine::Object> _container;

    // Taken from the panel object once it has its canvas group and content.
    void onEnable() override { takeParts(); }

    // With fadeTime > 0 fades at the rate 1 / fadeTime a second; otherwise switches at once.
    // A new fade does not stop one already running: both move the alpha until each ends.
    void Show(bool isTrue, float fadeTime = 0);

private:
    void takeParts();
    engine::Routine fadeIn(float rate, std::uint64_t calledInFrame);
    engine::Routine fadeOut(float rate, std::uint64_t calledInFrame);
};

} // namespace game
