#pragma once
// The shop: the two shop buttons on the play screen and the shop window with its band,
// item (instrument and style tabs) and venue pages. The rows, the band page's member panels
// and the tab graphics are added by the band and venue builders into the parts returned here.

namespace engine {
class Button;
class Object;
} // namespace engine

namespace game {

class Builder;
class ShopMenu;

struct ShopParts {
    ShopMenu& menu;
    engine::Object& shopButtons;  // the group on the play screen
    engine::Button& bandButton;   // opens the band page
    engine::Button& bandClose;    // closes the shop from the band page
    engine::Object& playerPanels; // where the invite and hired-member panels go
    engine::Button& instrumTab;
    engine::Button& styleTab;
};

ShopParts buildShop(const Builder& b, engine::Object& canvas);

// Shows the shop window with only this page of it; what the page buttons do before they call
// the menu's operations.
void openShopPage(ShopMenu& shop, engine::Object& page);

} // namespace game
