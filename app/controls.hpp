#pragma once
// Finding the player's controls by their unique names, and describing them.

#include "platform/engine.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace app {

// The object of that name that carries a button, else any object of that name; null if none.
engine::Object* findControl(engine::Scene& scene, const std::string& name);
// Why a press on `control` (found under `name`, may be null) would not land as the pointer's
// would: no such control, not a button, hidden, not interactable, or covered at its centre by
// something drawn over it. Empty when the press would land on it.
std::string pressRefusal(engine::Scene& scene, engine::Object* control, const std::string& name);
// {"name", "active", "interactable", "text", "centre"}: text is the first text on or under the
// object; centre is where a press lands, in canvas pixels ([x, y]).
nlohmann::json describeControl(engine::Object& control);

} // namespace app
