#include "app/start_refusal.hpp"

#include <SDL.h>
#include <ostream>

namespace app {

int refuseStart(const std::string& why, bool inWindow, std::ostream& err) {
    err << why << '\n' << std::flush;
    // SDL shows a box before it is initialised, and fails without a word when there is no
    // display.
    if (inWindow) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Riffhouse", why.c_str(), nullptr);
    return 2;
}

} // namespace app
