/*
 * Runs the boot load as a routine started on this object, looking at its progress once a frame
 * until it is done.
 */
#include "locations/loader.hpp"

namespace game {

void Loader::start() {
    scene().start(load(), &object());
}

engine::Routine Loader::load() {
    co_await engine::nextFrame();
    const std::shared_ptr<engine::SceneLoad> operation = scenes->loadSceneAsync("MainScene");
    // Held back until the loop below sees 0.9.
    operation->allowSceneActivation = false;
    *log << "Pro :" << operation->progress << '\n';
    while (!operation->isDone) {
        if (progress) progress->fillAmount = operation->progress;
        if (operation->progress >= 0.9f) operation->allowSceneActivation = true;
        co_await engine::nextFrame();
    }
}

} // namespace game
