#pragma once
// The next-location menu: a dimmed panel with the current and the next venue, the price, what
// is still missing, the confirm and a close control. Hidden until the play screen's location
// button opens it.

namespace engine {
class Object;
}

namespace game {

class Builder;
class NextLocationMenu;

NextLocationMenu& buildNextLocationMenu(const Builder& b, engine::Object& canvas);

} // namespace game
