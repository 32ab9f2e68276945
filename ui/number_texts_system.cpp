/*
 * Rewrites prices already on screen after the number format changes. For each change event, run
 * rebuilds the old format, and restyleRows walks the four kinds of row records, handing each text
 * and its amount to restyle, which swaps the old wording for the new. Displays that have their own
 * refresh get request tags instead. The services must hold the new format before the event is
 * handled.
 */
#include "ui/number_texts_system.hpp"

#include "band/player_button.hpp"
#include "band/player_item_button.hpp"
#include "core/components/band.hpp"
#include "core/components/economy.hpp"
#include "core/components/locations.hpp"
#include "core/components/songs.hpp"
#include "core/components/ui.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "locations/location_item_button.hpp"
#include "songs/song_level_button.hpp"

#include <string>

namespace game {
namespace {

// The amount as written in the style before, wherever it stands in the text, in the new one.
void restyle(engine::Text* text, double amount, const core::NumberFormat& before,
             const core::Services& s) {
    if (!text) return;
    const std::string old = core::ConvertThousand(amount, before);
    // Only the first match is replaced, so the words around the amount survive. A text without the
    // old wording is left alone.
    const std::size_t at = text->text.find(old);
    if (at == std::string::npos) return;
    text->text.replace(at, old.size(), s.numberFormat.ConvertThousand(amount));
}

// The record knows only the button; its row component is looked up from the button's object
// through its parents. A missing button gives null, and the caller then skips the row.
template <class Row> Row* rowOf(const engine::Ref<engine::Button>& button) {
    return button ? button->object().getInParents<Row>() : nullptr;
}

// Invite records point at their row component and the amount is the component's own cost; the
// other three kinds carry the cost in the record and reach the row through its button.
void restyleRows(ecs::World& world, const core::NumberFormat& before, const core::Services& s) {
    for (ecs::Entity e : world.each<ecs::Inc<core::InvitesInteractData>>()) {
        const auto& row = world.get<core::InvitesInteractData>(e);
        if (PlayerButton* b = row.playerButton.get()) restyle(b->cash.get(), b->cost, before, s);
    }
    for (ecs::Entity e : world.each<ecs::Inc<core::PlrItemsInteractData>>()) {
        const auto& row = world.get<core::PlrItemsInteractData>(e);
        if (auto* r = rowOf<PlayerItemButton>(row.button))
            restyle(r->costText.get(), row.cost, before, s);
    }
    for (ecs::Entity e : world.each<ecs::Inc<core::LocItemsInteractData>>()) {
        const auto& row = world.get<core::LocItemsInteractData>(e);
        if (auto* r = rowOf<LocationItemButton>(row.button))
            restyle(r->costText.get(), row.cost, before, s);
    }
    for (ecs::Entity e : world.each<ecs::Inc<core::SongsInteractData>>()) {
        const auto& row = world.get<core::SongsInteractData>(e);
        if (auto* r = rowOf<SongLevelButton>(row.button))
            restyle(r->cash.get(), row.cost, before, s);
    }
}

} // namespace

void NumberTextsSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::NumberStyleChangedData>>()) {
        core::NumberFormat before = data.services->numberFormat;
        const auto& changed = world.get<core::NumberStyleChangedData>(e);
        before.style = changed.before;
        // An empty old separator leaves the current one in place, so a change of style alone needs
        // to fill in only the style.
        if (!changed.beforeSeparator.empty()) before.decimalSeparator = changed.beforeSeparator;
        // Both old values are already copied into the local format, so the record is no longer
        // needed; do not read it below this line.
        world.delEntity(e);
        restyleRows(world, before, *data.services);
        for (ecs::Entity view : world.each<ecs::Inc<core::PlayViewData>>()) {
            // A view may still carry a request posted elsewhere, so each tag is added only where
            // it is missing.
            if (!world.has<core::UpdateCashTag>(view)) world.add<core::UpdateCashTag>(view);
            if (!world.has<core::UpdateFunTag>(view)) world.add<core::UpdateFunTag>(view);
        }
        world.add<core::UpdatePopData>(world.newEntity()).points = 0;
        world.add<core::UpdateLocItemsValuesTag>(world.newEntity());
        // The rows' shortfalls ("Need 1.2K more") are written by the availability pass.
        world.add<core::UpdateButtonsTag>(world.newEntity());
    }
}

} // namespace game
