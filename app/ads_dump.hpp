#pragma once
// The `ads` section of the dump: the adapter's state and what the test ads service shows.
// No id or key appears in it.

#include <nlohmann/json.hpp>

namespace app {

class GameSession;

nlohmann::json dumpAds(GameSession& session);

} // namespace app
