#pragma once
// The bonus box: its button on the play screen and the pop-up with the page that opens the box
// through a rewarded ad and the page that shows and grants its content. Everything sits under
// one holder, which the recording hides while a song records.

namespace engine {
class Button;
class Object;
} // namespace engine

namespace game {

class Builder;
class BonusMenu;

// `resultsContinue` leaves the results page: the holder comes back with the play screen.
BonusMenu& buildBonusMenu(const Builder& b, engine::Object& canvas,
                          engine::Button& resultsContinue);

} // namespace game
