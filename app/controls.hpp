#pragma once
// Finding the player's controls by their unique names, and describing them.

#include "platform/engine.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace app {

// The object of that name that carries a button, else any object of that name; null if none.
engine::Object* findControl(engine::Scene& scene, const std::string& name);
// {"name", "active", "interactable", "text"}: text is the first text on or under the object.
nlohmann::json describeControl(engine::Object& control);

} // namespace app
