#pragma once
// Badges on the BAND and VENUE buttons: how many things there the player can buy now (a
// member to invite, an upgrade of a hired member, a decoration of a venue reached). Worked out
// from the rows' availability records whenever cash changes (every purchase does), and every
// two seconds for what changes without it (a bonus box's free step).

#include "platform/engine.hpp"

namespace core {
class Services;
}

namespace game {

class ShopMenu;

class ShopBadges : public engine::Component {
public:
    engine::Ref<ShopMenu> shop;            // its world holds the rows' records
    core::Services* services = nullptr;    // set by the program before the start
    engine::Ref<engine::Object> bandBadge; // shown with a count while something can be bought
    engine::Ref<engine::Text> bandCount;
    engine::Ref<engine::Object> venueBadge;
    engine::Ref<engine::Text> venueCount;

    void update() override;
    // What can be bought now on the band page (with the upgrades of hired members) and on the
    // venue page.
    int bandOffers() const;
    int venueOffers() const;

private:
    double lastCash_ = -1;
    double lastCount_ = -1;
};

} // namespace game
