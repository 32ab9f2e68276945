#pragma once
// Why the game cannot start or go on, said on the terminal and, for a game played in the
// window, in a message box too: a player who started it from a menu sees no terminal. Without
// a display the box cannot show and the terminal line is all there is.

#include <iosfwd>
#include <string>

namespace app {

// Says `why` (one line) on `err` and, when `inWindow`, in a box that waits for the player.
// Returns the exit status 2.
int refuseStart(const std::string& why, bool inWindow, std::ostream& err);

} // namespace app
