#include "app/main_scene_loader.hpp"

#include "platform/threads.hpp"

#include <chrono>
#include <stdexcept>

namespace app {

std::shared_ptr<engine::SceneLoad> MainSceneLoader::loadSceneAsync(const std::string& name) {
    if (name != "MainScene") throw std::invalid_argument("no scene named \"" + name + "\"");
    if (building_.valid()) throw std::logic_error("the main scene is already being loaded");
    operation_ = std::make_shared<engine::SceneLoad>();
    // The session is built on its own thread and touched by nobody else until handed over;
    // without threads, on the game thread when it is taken.
    building_ =
        std::async(platform::kThreads ? std::launch::async : std::launch::deferred, factory_);
    return operation_;
}

std::unique_ptr<GameSession> MainSceneLoader::poll() {
    if (!operation_ || operation_->isDone || !building_.valid()) return nullptr;
    if (building_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return nullptr;
    operation_->progress = 0.9f;
    if (!operation_->allowSceneActivation) return nullptr;
    std::unique_ptr<GameSession> session = building_.get();
    operation_->progress = 1.0f;
    operation_->isDone = true;
    return session;
}

} // namespace app
