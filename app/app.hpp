#pragma once

namespace app {

// The whole program: parses the command line, loads tuning and the save, runs the game.
// Exit status: 0 done, 1 a script expectation failed, 2 bad input (options, files, script).
int runApp(int argc, char** argv);

} // namespace app
