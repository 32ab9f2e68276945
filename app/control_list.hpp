#pragma once
// `--list-controls`: every control a player can press, as NAME<TAB>operation lines in tree
// order (with a third field, the key that presses it, where it has one), from a fresh game
// after its first frame (rows made at start included).

#include "platform/engine.hpp"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace core {
struct Tuning;
}

namespace app {

struct Control {
    std::string name;
    std::string operation; // empty when the control was not bound through the scene builder
    std::string key;       // as scripts write it; empty when none
};

// Every object that carries a button.
std::vector<Control> pressableControls(const engine::Scene& scene);

// Plays one frame of a new game on a store held in memory, so no save is touched.
void listControls(const core::Tuning& tuning, std::uint32_t seed, std::ostream& out);

} // namespace app
