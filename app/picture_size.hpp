#pragma once
// The size of an offscreen picture or film, the canvas's unless the command line says.

#include "platform/engine/math.hpp"

namespace app {

struct PictureSize {
    int width = static_cast<int>(engine::kCanvasWidth);
    int height = static_cast<int>(engine::kCanvasHeight);
};

} // namespace app
