/*
 * Decides which rows can be used and writes that into their controls: a button's interactable
 * flag, a band entry's state, overlays, hints and price colours. An UpdateButtonsTag in the world
 * starts a pass. The pass checks which shop pages and which song popup are visible and hands those
 * to the matching row function, so rows on hidden pages keep their old look until a request
 * arrives while they are open. Cash is judged through CashCovers throughout, and nothing here
 * spends it or changes the progress.
 */
#include "ui/update_buttons_system.hpp"

#include "band/player_button.hpp"
#include "core/caption.hpp"
#include "core/components/band.hpp"
#include "core/components/economy.hpp"
#include "core/components/locations.hpp"
#include "core/components/shop.hpp"
#include "core/components/songs.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"

#include <cmath>

namespace game {
namespace {

using core::PlayerButtonState;

// Asks for activity in the whole hierarchy, so a page that is itself active under a hidden parent
// counts as closed. An empty reference counts as closed too.
bool shown(const core::ObjectRef& page) {
    return page && page->activeInHierarchy();
}

void setShown(const core::ObjectRef& o, bool show) {
    if (o) o->setActive(show);
}

void setInteractable(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->interactable = on;
}

// Sets the entry's stars, price colour and state; hired is the number of active members who are
// not premium. The purchased marker being active outranks cash and band size, so a member already
// taken stays purchased when cash runs out.
void bandRow(const core::InvitesInteractData& row, PlayerButton& b, const core::Services& s,
             int hired) {
    b.stars = s.progress.songsLevel + row.stars;
    if (b.cash) b.cash->color = s.progress.CashCovers(row.cost) ? row.plainColor : row.shortColor;
    const bool hiredAlready = b.purchased && b.purchased->activeSelf();
    // Premium rows leave before the band size check, so playersCost never holds them back.
    if (row.isPremium) {
        setShown(row.holder, !s.progress.CashCovers(row.cost));
        if (hiredAlready)
            b.buttonState = PlayerButtonState::purchased;
        else if (s.progress.CashCovers(row.cost))
            b.buttonState = PlayerButtonState::unlocked;
        return;
    }
    // Both conditions must hold. With playersCost 3 and two hired, the row stays locked however
    // much cash there is; a third hire unlocks it once the price is covered.
    const bool ok = s.progress.CashCovers(row.cost) && row.playersCost <= hired;
    if (hiredAlready)
        b.buttonState = PlayerButtonState::purchased;
    else
        b.buttonState = ok ? PlayerButtonState::unlocked : PlayerButtonState::locked;
    setShown(row.holder, !hiredAlready && !ok);
}

// The member on the open panel is selected again when cash locks or unlocks it, so that its
// INVITE follows the cash as its band entry does.
void followOnPanel(PlayerButton& b, PlayerButtonState before) {
    // Only a change between locked and unlocked counts. Moving to or from purchased does not
    // reselect the member here.
    const bool flipped = before != b.buttonState && before != PlayerButtonState::purchased &&
                         b.buttonState != PlayerButtonState::purchased;
    // The child count is tested first because child(0) is only meaningful when there is a child.
    if (flipped && b.object().childCount() > 0 && b.object().child(0).activeSelf())
        b.SelectPlayer();
}

void bandRows(ecs::World& world, const core::Services& s, int hired) {
    auto& rows = world.pool<core::InvitesInteractData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::InvitesInteractData>>()) {
        const core::InvitesInteractData& row = rows.get(e);
        PlayerButton& b = *row.playerButton;
        // Must be read before bandRow, which overwrites the state that followOnPanel compares
        // against.
        const PlayerButtonState before = b.buttonState;
        bandRow(row, b, s, hired);
        followOnPanel(b, before);
    }
}

// "Need 1.2K more" while cash is short of the price, rounded up to what is really missing.
void showShortfall(const engine::Ref<engine::Text>& label, bool shown, float cost,
                   const core::Services& s) {
    engine::Text* text = label.get();
    if (!text) return;
    text->object().setActive(shown);
    if (!shown) return;
    // A price of 1500 against 299.5 in cash leaves 1200.5, shown from 1201; rounding down would
    // name a sum that still falls short.
    const double missing = std::ceil(cost - s.progress.cash);
    core::say(*text, [&s, missing] {
        return s.language.tr("Need {0} more", s.numberFormat.ConvertThousand(missing));
    });
}

void itemRows(ecs::World& world, const core::Services& s) {
    auto& rows = world.pool<core::PlrItemsInteractData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::PlrItemsInteractData>>()) {
        const core::PlrItemsInteractData& row = rows.get(e);
        const bool ok = s.progress.CashCovers(row.cost);
        // At its maximum the row has nothing left to buy, so nothing can be short.
        const bool buyable = row.button && row.button->object().activeSelf();
        // Uses the button's own active flag, so a row whose button is switched off gets neither
        // the overlay nor the shortfall.
        setShown(row.holder, !ok && buyable);
        showShortfall(row.shortfall, !ok && buyable, row.cost, s);
        setInteractable(row.button, ok);
    }
}

void locationRows(ecs::World& world, const core::Services& s, const core::Configuration& config) {
    auto& rows = world.pool<core::LocItemsInteractData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::LocItemsInteractData>>()) {
        const core::LocItemsInteractData& row = rows.get(e);
        // A row with locationId 2 is out of reach at sceneNumber 1 and opens at 2.
        const bool reached = s.progress.sceneNumber >= row.locationId;
        // The row names the venue where the item becomes available, by its padlock.
        if (engine::Text* name = row.locationName.get()) {
            // The caption callable holds the services by reference, so they must outlive it.
            // locationId must be a valid index into levelsConfigs.
            if (!reached)
                core::say(
                    *name,
                    [&s,
                     venue =
                         config.levelsConfigs[static_cast<std::size_t>(row.locationId)].levelName] {
                        return s.language.tr("Needs the {0}", s.language.tr(venue));
                    });
            if (engine::Object* label = name->object().parent()) label->setActive(!reached);
        }
        if (row.steps) row.steps->setActive(reached);
        const bool covered = s.progress.CashCovers(row.cost);
        const bool ok = reached && covered;
        const bool buyable = row.button && row.button->object().activeSelf();
        // An item already at level 1 or above keeps this visible even when the next level can't be
        // afforded; at level 0 it appears only while the item can be bought.
        setShown(row.cashBySec, row.level >= 1 || ok);
        // A row at its maximum is not dimmed: it only has nothing left to buy.
        setShown(row.holder, !ok && buyable);
        // The missing sum waits until the venue is reached, so a row blocked by both shows only
        // the venue it needs.
        showShortfall(row.shortfall, reached && !covered && buyable, row.cost, s);
        setInteractable(row.button, ok);
    }
}

void songRows(ecs::World& world, const core::Services& s) {
    auto& rows = world.pool<core::SongsInteractData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::SongsInteractData>>()) {
        const core::SongsInteractData& row = rows.get(e);
        // Here playersCost is measured against songsLevel, not against the number of hired members
        // as in bandRow.
        const bool starsMet = row.playersCost <= s.progress.songsLevel;
        const bool cashMet = s.progress.CashCovers(row.cost);
        const bool ok = cashMet && starsMet;
        setShown(row.holder, !ok);
        setInteractable(row.button, ok);
        // Stars and cash are coloured separately, so a song with enough stars but too little cash
        // marks only the price.
        if (row.stars) row.stars->color = starsMet ? row.plainColor : row.shortColor;
        if (row.cash) row.cash->color = cashMet ? row.plainColor : row.shortColor;
    }
}

} // namespace

void UpdateButtonsSystem::run(ecs::Systems& systems) {
    RefreshAvailability(systems.world(), systems.shared<core::GameData>());
}

// Uses up the requests and refreshes whatever is open at that moment. The world must not be in
// need of a later run: the row changes are made before this returns.
void RefreshAvailability(ecs::World& world, const core::GameData& data) {
    const core::Services& s = *data.services;
    auto& shops = world.pool<core::ShopViewData>();
    auto& records = world.pool<core::RecordViewData>();
    // Several requests in one frame repeat the whole pass once each.
    for (ecs::Entity request : world.each<ecs::Inc<core::UpdateButtonsTag>>()) {
        // The request is removed whether or not a page is open, so it does not carry over to a
        // later pass.
        world.del<core::UpdateButtonsTag>(request);
        // Premium members are left out, so hiring one does not bring the other rows closer to
        // their playersCost.
        const int hired = static_cast<int>(world
                                               .filter<ecs::Inc<core::PlayerData, core::ActiveTag>,
                                                       ecs::Exc<core::PremiumPlayerTag>>()
                                               .count());
        for (ecs::Entity e : world.each<ecs::Inc<core::ShopViewData>>()) {
            const core::ShopViewData& shop = shops.get(e);
            if (shown(shop.bandPage)) bandRows(world, s, hired);
            // Both pages draw on the same pool of item rows, so either one being open refreshes
            // them all.
            if (shown(shop.itemPage) || shown(shop.stylePage)) itemRows(world, s);
            if (shown(shop.locationPage)) locationRows(world, s, *data.config);
        }
        for (ecs::Entity e : world.each<ecs::Inc<core::RecordViewData>>())
            if (shown(records.get(e).popUp)) songRows(world, s);
    }
}

} // namespace game
