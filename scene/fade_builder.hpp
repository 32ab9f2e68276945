#pragma once
// The full-screen fade above every menu. It starts opaque: the first frame's location load
// fades it out.

namespace engine {
class Object;
}

namespace game {

class Builder;
class UIController;

UIController& buildGameFade(const Builder& b, engine::Object& canvas);

} // namespace game
