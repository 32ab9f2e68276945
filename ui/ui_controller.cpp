/*
 * Shows or hides a panel, either at once or by a coroutine that moves the canvas group's alpha
 * frame by frame. Show looks up missing parts, sets the starting state and then starts the fade.
 */
#include "ui/ui_controller.hpp"

namespace game {

void UIController::takeParts() {
    // Parts already set are kept, so calling this again from Show changes nothing once both are
    // found.
    if (!_canvas) _canvas = object().get<engine::CanvasGroup>();
    if (!_container && object().childCount() > 0) _container = &object().child(0);
}

void UIController::Show(bool isTrue, float fadeTime) {
    takeParts();
    const std::uint64_t frame = scene().time().frame;
    if (fadeTime > 0) {
        const float rate = 1.0f / fadeTime;
        // Presses follow the new state from the start of the fade, while the content is active in
        // both directions so that a fade-out can be seen.
        _canvas->interactable = isTrue;
        _container->setActive(true);
        _canvas->alpha = isTrue ? 0.0f : 1.0f;
        scene().start(isTrue ? fadeIn(rate, frame) : fadeOut(rate, frame), &object());
        return;
    }
    _canvas->interactable = isTrue;
    _canvas->alpha = isTrue ? 1.0f : 0.0f;
    _container->setActive(isTrue);
}

// The first step ran in Show; the fade moves from the next frame on.
engine::Routine UIController::fadeIn(float rate, std::uint64_t calledInFrame) {
    while (scene().time().frame == calledInFrame)
        co_await engine::nextFrame();
    float a = 0;
    for (;;) {
        // With a fadeTime of 0.5 the rate is 2, so a frame of 0.1 s adds 0.2.
        a += scene().time().deltaTime * rate;
        if (a > 1) {
            _canvas->alpha = 1;
            co_return;
        }
        _canvas->alpha = a;
        co_await engine::nextFrame();
    }
}

engine::Routine UIController::fadeOut(float rate, std::uint64_t calledInFrame) {
    while (scene().time().frame == calledInFrame)
        co_await engine::nextFrame();
    float a = 1;
    for (;;) {
        a -= scene().time().deltaTime * rate;
        if (a < 0) {
            _canvas->alpha = 0;
            // Switched off at the end, as doing it earlier would cut the fade short.
            _container->setActive(false);
            co_return;
        }
        _canvas->alpha = a;
        co_await engine::nextFrame();
    }
}

} // namespace game
