#pragma once
// Builds the main scene in code — the entry object, the menu root, the
// stage and the camera — and binds the references the systems expect.

#include "platform/engine.hpp"

namespace core {
class EcsStartup;
class UIObjects;
class SceneObjects;
class CameraController;
struct Tuning;
} // namespace core

namespace game {

struct MainScene {
    core::EcsStartup* startup = nullptr;
    core::UIObjects* ui = nullptr;
    core::SceneObjects* stage = nullptr;
    core::CameraController* camera = nullptr;
};

MainScene buildMainScene(engine::Scene& scene, core::Tuning& tuning);

} // namespace game
