#pragma once
// The portrait canvas is scaled uniformly into the window's pixels and centred; the rest of the
// window shows bars. Pure arithmetic, shared by drawing and input.

#include "platform/engine/math.hpp"

namespace platform {

struct Letterbox {
    float scale = 1;     // output pixels per canvas pixel
    engine::Vec2 offset; // output pixel of the canvas's top-left corner

    engine::Vec2 toOutput(engine::Vec2 canvas) const { return canvas * scale + offset; }
    engine::Vec2 toCanvas(engine::Vec2 output) const {
        return scale > 0 ? (output - offset) * (1.0f / scale) : engine::Vec2{};
    }
};

// The largest uniform fit of a canvas into an output of this many pixels.
inline Letterbox fitCanvas(float outputWidth, float outputHeight,
                           float canvasWidth = engine::kCanvasWidth,
                           float canvasHeight = engine::kCanvasHeight) {
    if (outputWidth <= 0 || outputHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) return {};
    Letterbox box;
    box.scale = outputWidth / canvasWidth < outputHeight / canvasHeight
                    ? outputWidth / canvasWidth
                    : outputHeight / canvasHeight;
    box.offset = {(outputWidth - canvasWidth * box.scale) / 2,
                  (outputHeight - canvasHeight * box.scale) / 2};
    return box;
}

// Where a window point lands on the canvas. Window points and output pixels differ on
// high-density screens, where one point covers several pixels.
struct ScreenGeometry {
    engine::Vec2 windowSize; // points
    engine::Vec2 outputSize; // pixels
    Letterbox letterbox;

    static ScreenGeometry of(engine::Vec2 windowSize, engine::Vec2 outputSize) {
        return {windowSize, outputSize, fitCanvas(outputSize.x, outputSize.y)};
    }
    engine::Vec2 windowToCanvas(engine::Vec2 point) const {
        const float sx = windowSize.x > 0 ? outputSize.x / windowSize.x : 1.0f;
        const float sy = windowSize.y > 0 ? outputSize.y / windowSize.y : 1.0f;
        return letterbox.toCanvas({point.x * sx, point.y * sy});
    }
    // Touch positions come as fractions of the window.
    engine::Vec2 normalizedToCanvas(engine::Vec2 fraction) const {
        return letterbox.toCanvas({fraction.x * outputSize.x, fraction.y * outputSize.y});
    }
};

} // namespace platform
