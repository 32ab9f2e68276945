#pragma once
// The shared context every system receives. Systems only read its fields; the objects behind
// them are owned by the scene (menus, stage) or by the game session (services, store).

namespace engine {
class Scene;
}
namespace platform {
class SaveStore;
class Analytics;
class Clock;
} // namespace platform
namespace game {
class AudioHandler;
class AdsHandler;
} // namespace game

namespace core {

struct Configuration;
class CameraController;
class UIObjects;
class SceneObjects;
struct Tuning;
class Services;

struct GameData {
    const Configuration* config = nullptr;
    CameraController* camController = nullptr;
    UIObjects* ui = nullptr;
    game::AudioHandler* sound = nullptr;
    game::AdsHandler* ads = nullptr;
    SceneObjects* scene = nullptr;

    // Services of the session rather than of the scene.
    Services* services = nullptr;
    platform::SaveStore* store = nullptr;
    platform::Analytics* analytics = nullptr;
    engine::Scene* engine = nullptr; // frame time, random numbers, object creation
    const Tuning* tuning = nullptr;
    const platform::Clock* clock = nullptr; // the wall clock; none in some tests
};

} // namespace core
