#include "rewards/tutorial_running.hpp"

#include "core/game_data.hpp"

namespace game {

// TUTORIAL-PENDING: the tutorial controller has not landed yet; until it does,
// `GameData.ui->tutorial` stays null and no tutorial runs.
bool TutorialRunning(const core::GameData&) { return false; }

} // namespace game
