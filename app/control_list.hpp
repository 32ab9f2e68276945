#pragma once
// `--list-controls`: every control a player can press, as NAME<TAB>operation lines in tree
// order, from a fresh game after its first frame (rows made at start included).

#include "platform/engine.hpp"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace core {
struct Tuning;
}

namespace app {

// (name, operation) of every object that carries a button; the operation is empty when the
// control was not bound through the scene builder.
std::vector<std::pair<std::string, std::string>> pressableControls(const engine::Scene& scene);

// Plays one frame of a new game on a store held in memory, so no save is touched.
void listControls(const core::Tuning& tuning, std::uint32_t seed, std::ostream& out);

} // namespace app
