#pragma once
// The play screen: the cash, fans and popularity panels along the top, the doubled-cash
// control and the next-venue button below them.

namespace engine {
class Button;
class Object;
} // namespace engine

namespace game {

class Builder;
class PlayMenu;

struct PlayMenuParts {
    PlayMenu& menu;
    engine::Object& infoParent; // normal parent of the three info panels
    engine::Object& infoCash;
    engine::Object& infoFans;
    engine::Object& infoPopularity;
    engine::Object& adsPlayButtons; // the ad-offering controls of the play screen
    engine::Button& cashX2Button;
};

PlayMenuParts buildPlayMenu(const Builder& b, engine::Object& canvas);

} // namespace game
