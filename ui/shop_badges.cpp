/*
 * Counts affordable offers and shows the totals on two badges. The update decides when a recount
 * is due, then bandOffers and venueOffers walk the rows' records in the shop's world and show
 * writes each result. Both counters use the services and the shop's world unchecked, so callers
 * must have them set, as update makes sure.
 */
#include "ui/shop_badges.hpp"

#include "band/player_button.hpp"
#include "band/player_item_button.hpp"
#include "core/components/band.hpp"
#include "core/components/locations.hpp"
#include "core/services.hpp"
#include "ui/shop_menu.hpp"

#include <string>

namespace game {
namespace {

constexpr double kRecountSeconds = 2;

// Nine offers show as 9 and ten as 9+, while zero hides the badge.
void show(engine::Object& badge, engine::Text& count, int offers) {
    badge.setActive(offers > 0);
    count.text = offers > 9 ? "9+" : std::to_string(offers);
}

} // namespace

int ShopBadges::bandOffers() const {
    ecs::World& world = *shop->world;
    // Premium members are left out of this count, which is what an invite's playersCost is
    // measured against.
    int hired = 0;
    for (ecs::Entity m :
         world
             .each<ecs::Inc<core::PlayerData, core::ActiveTag>, ecs::Exc<core::PremiumPlayerTag>>())
        if (world.get<core::PlayerData>(m).isActive) ++hired;
    int offers = 0;
    for (ecs::Entity e : world.each<ecs::Inc<core::InvitesInteractData>>()) {
        const core::InvitesInteractData& entry = world.get<core::InvitesInteractData>(e);
        if (!entry.playerButton || entry.playerButton->purchased->activeSelf()) continue;
        // An ordinary invite with playersCost 3 needs three hired members as well as the cash; a
        // premium one needs only the cash.
        if (services->progress.CashCovers(entry.cost) &&
            (entry.isPremium || entry.playersCost <= hired))
            ++offers;
    }
    for (ecs::Entity e : world.each<ecs::Inc<core::PlrItemsInteractData>>()) {
        const core::PlrItemsInteractData& row = world.get<core::PlrItemsInteractData>(e);
        if (!row.button || !row.button->object().activeSelf() ||
            !services->progress.CashCovers(row.cost))
            continue;
        // The row component sits on the parent of the button's object. Its member entity is
        // checked for being alive before its tag is read, and only an active member's upgrade
        // counts.
        const auto* item = row.button->object().parent()->get<PlayerItemButton>();
        if (item && world.alive(item->GetEntity()) && world.has<core::ActiveTag>(item->GetEntity()))
            ++offers;
    }
    return offers;
}

int ShopBadges::venueOffers() const {
    ecs::World& world = *shop->world;
    int offers = 0;
    for (ecs::Entity e : world.each<ecs::Inc<core::LocItemsInteractData>>()) {
        const core::LocItemsInteractData& row = world.get<core::LocItemsInteractData>(e);
        if (row.button && row.button->object().activeSelf() &&
            services->progress.sceneNumber >= row.locationId &&
            services->progress.CashCovers(row.cost))
            ++offers;
    }
    return offers;
}

void ShopBadges::update() {
    if (!services || !shop || !shop->world) return;
    const double now = scene().time().time;
    // The recount is skipped only while cash is unchanged and the last count is under two seconds
    // old.
    if (services->progress.cash == lastCash_ && now - lastCount_ < kRecountSeconds) return;
    lastCash_ = services->progress.cash;
    lastCount_ = now;
    show(*bandBadge, *bandCount, bandOffers());
    show(*venueBadge, *venueCount, venueOffers());
}

} // namespace game
