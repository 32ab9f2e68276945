#pragma once
// Turns an SDL key press into a key of the scene; a held key that repeats is no new press (no
// tapping by holding Space).

#include "platform/engine.hpp"

#include <SDL.h>
#include <optional>

namespace platform {

std::optional<engine::Key> sceneKey(const SDL_Event& event);

} // namespace platform
