#pragma once
// The boot loader of the loading scene: loads the scene "MainScene" in the background and
// shows how far it got in the fill of `progress`. The main scene is let in once the load has
// reached 0.9 and then replaces the loading scene.

#include "platform/engine.hpp"

#include <iostream>

namespace game {

class Loader : public engine::Component {
public:
    engine::Ref<engine::Image> progress;
    // Set by whoever builds the loading scene: the owner of the scenes.
    engine::SceneLoader* scenes = nullptr;
    std::ostream* log = &std::clog;

    void start() override;

private:
    engine::Routine load();
};

} // namespace game
