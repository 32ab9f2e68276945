#pragma once
// A picture saved as PNG: encoded in memory, then written through platform::OutputFile, so
// that a full disk or a path that is no plain file is told and no cut picture is left.

#include <SDL.h>
#include <string>

namespace app {

// False when the picture cannot be encoded or written, with SDL_GetError telling why.
bool writePng(SDL_Surface* picture, const std::string& path);

} // namespace app
