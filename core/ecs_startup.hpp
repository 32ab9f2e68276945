#pragma once
// The entry object of the main scene: creates the world, the shared context and the four
// system groups when it starts, runs the update group every frame, and tears everything down
// in a fixed order when the game shuts down.

#include "core/game_data.hpp"
#include "platform/ecs.hpp"
#include "platform/engine.hpp"

#include <memory>

namespace core {

// The systems of the init and the update group, in order. The scene builder sets them: only a
// layer that sees the game can list its systems.
struct SystemSchedule {
    void (*addInitSystems)(ecs::Systems&) = nullptr;
    void (*addUpdateSystems)(ecs::Systems&) = nullptr;
};

class EcsStartup : public engine::Component {
public:
    // References set by the scene builder.
    const Configuration* m_config = nullptr;
    CameraController* _camera = nullptr;
    UIObjects* _ui = nullptr;
    SceneObjects* _scene = nullptr;
    game::AdsHandler* _ads = nullptr;
    game::AudioHandler* _audioHandler = nullptr;
    SystemSchedule schedule;
    // Services of the session.
    Services* services = nullptr;
    platform::SaveStore* store = nullptr;
    platform::Analytics* analytics = nullptr;
    const Tuning* tuning = nullptr;
    const platform::Clock* clock = nullptr;

    ~EcsStartup() override;

    void start() override;
    void update() override;
    void lateUpdate() override;
    // Destroys the groups (init, update, late, fixed) and then the world; idempotent.
    void shutdown();

    bool started() const { return ecsWorld != nullptr; }
    ecs::World& world() { return *ecsWorld; }
    GameData& gameData() { return data_; }
    ecs::Systems& initGroup() { return *initSystems; }
    ecs::Systems& updateGroup() { return *updateSystems; }

private:
    std::unique_ptr<ecs::World> ecsWorld;
    std::unique_ptr<ecs::Systems> initSystems;
    std::unique_ptr<ecs::Systems> updateSystems;
    std::unique_ptr<ecs::Systems> lateUpdateSystems;
    std::unique_ptr<ecs::Systems> fixedUpdateSystems;
    GameData data_;
};

} // namespace core
