#pragma once
// How many lines a text wraps to in its box, laid out with the game's own fonts as the window
// draws it at a given scale of the canvas and with the player's text size.

#include "platform/engine.hpp"

namespace testing_support {

int wrappedLines(const engine::Text& text, float scale, float textScale = 1);

} // namespace testing_support
