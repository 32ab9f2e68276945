#pragma once
// The kinds of player the balance simulator plays as. Each plays the real game through its
// controls until the game's clock reaches the end of the simulated time.

#include "app/simulator/player_habits.hpp"

#include <memory>
#include <string>
#include <vector>

namespace app::sim {

class PlayerModel {
public:
    virtual ~PlayerModel() = default;
    // One line for the report: what this player does.
    virtual std::string describe() const = 0;
    virtual void play(Pilot& pilot, Habits& habits, double until) = 0;
};

// One of playerModelNames(); null for any other name.
std::unique_ptr<PlayerModel> makePlayerModel(const std::string& name);
const std::vector<std::string>& playerModelNames();

} // namespace app::sim
