/*
 * Answers from the tutorial's isActive flag; a missing tutorial object counts as not running.
 */
#include "tutorial/tutorial_running.hpp"

#include "core/game_data.hpp"
#include "core/ui_objects.hpp"
#include "tutorial/tutorial.hpp"

namespace game {

bool TutorialRunning(const core::GameData& data) {
    const Tutorial* tutorial = data.ui->tutorial.get();
    return tutorial && tutorial->isActive;
}

} // namespace game
