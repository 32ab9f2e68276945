#pragma once
// The shop: band, instrument/style and venue-decoration pages. Its operations post the
// requests that put the stage and the rows into the state of the open or closed shop.

#include "platform/ecs.hpp"
#include "platform/engine.hpp"

#include <vector>

namespace game {

class PlayerMenuState;

class ShopMenu : public engine::Component {
public:
    engine::Ref<engine::Object> bandPage;
    engine::Ref<engine::Object> bandContent; // one child per band member
    engine::Ref<engine::Object> instrumPage; // the item page (instrument and style tabs)
    engine::Ref<engine::Object> instrumContent;
    engine::Ref<engine::Object> stylePage;
    engine::Ref<engine::Object> styleContent;
    engine::Ref<engine::Object> locationPage;
    engine::Ref<engine::Object> locationContent;
    std::vector<engine::Ref<PlayerMenuState>> playerMenuStates; // invite panel, hired panel
    ecs::World* world = nullptr;

    void Show();
    void CloseMenu();
    void ShowBandMenu();
    void ShowLocationItemsMenu();
    // Asks for an interstitial; the ad flow closes the shop once it is over.
    void Ads(int typeId);
};

} // namespace game
