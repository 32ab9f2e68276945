#pragma once
// The scene the application opens first: the game's title, a loading bar and the boot loader
// that brings in the main scene.

#include "platform/engine.hpp"

namespace game {

class Loader;

Loader& buildLoadingScene(engine::Scene& scene, engine::SceneLoader& scenes);

} // namespace game
