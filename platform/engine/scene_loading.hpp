#pragma once
// Scenes prepared in the background. A loading scene asks for a scene by name and watches the
// operation; the frontend that owns the scenes advances it between frames and, once the scene
// is ready and activation is allowed, puts it in place of the loading scene.

#include <memory>
#include <string>

namespace engine {

struct SceneLoad {
    // 0 to 0.9 while loading; it rests at 0.9 while activation is held back, and is 1 once the
    // scene has replaced the one that asked for it.
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    // Starts preparing the named scene; an unknown name is a programming error.
    virtual std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name) = 0;
};

} // namespace engine
