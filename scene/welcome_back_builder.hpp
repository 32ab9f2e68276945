#pragma once
// The welcome-back panel: the earnings while away and the button that takes them.

namespace engine {
class Object;
}

namespace game {

class Builder;
class WelcomeBackMenu;

WelcomeBackMenu& buildWelcomeBackMenu(const Builder& b, engine::Object& canvas);

} // namespace game
