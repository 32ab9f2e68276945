#pragma once
// The game's state as one JSON object, for `dump`, `expect` and tools.

#include <nlohmann/json.hpp>

namespace app {

class GameSession;

nlohmann::json dumpState(GameSession& session);
// A float as the shortest decimal that reads back as the same float (0.1f gives 0.1).
nlohmann::json jsonFloat(float value);

} // namespace app
