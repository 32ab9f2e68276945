#pragma once
// Prepares the main scene, a whole game session, on a worker thread while the loading scene
// keeps drawing. The frontend polls between frames and takes the session once the loading
// scene allows its activation.

#include "app/game_session.hpp"
#include "platform/engine.hpp"

#include <functional>
#include <future>
#include <memory>
#include <string>

namespace app {

class MainSceneLoader final : public engine::SceneLoader {
public:
    using SessionFactory = std::function<std::unique_ptr<GameSession>()>;

    explicit MainSceneLoader(SessionFactory factory) : factory_(std::move(factory)) {}
    // Waits for a build in progress; its session is dropped.
    ~MainSceneLoader() override = default;

    // Only "MainScene" exists; one load at a time.
    std::shared_ptr<engine::SceneLoad> loadSceneAsync(const std::string& name) override;
    // Between frames: moves the progress on and returns the session once it may replace the
    // loading scene; null until then.
    std::unique_ptr<GameSession> poll();

private:
    SessionFactory factory_;
    std::shared_ptr<engine::SceneLoad> operation_;
    std::future<std::unique_ptr<GameSession>> building_;
};

} // namespace app
