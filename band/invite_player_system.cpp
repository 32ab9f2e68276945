/*
 * Handles an invitation in two stages, told apart by the components on its entity. A request that
 * still carries UpgradeItemLevelData is new: it is paid for and hired, or dropped. A hired request
 * stays as plain InvitePlayerData until an AddItemTag exists, then it is removed and the member
 * appears. The hiring pass runs first, so with an AddItemTag already present both stages happen in
 * one run.
 */
#include "band/invite_player_system.hpp"

#include "band/player_button.hpp"
#include "core/components/band.hpp"
#include "core/components/economy.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "platform/analytics.hpp"
#include "ui/audio_handler.hpp"

namespace game {
namespace {

// Looks for a member of this kind without ActiveTag. Gives kNoEntity when there is none, which the
// caller takes as a reason to refuse.
ecs::Entity findNotHired(ecs::World& world, core::PlayerType type) {
    for (ecs::Entity p : world.each<ecs::Inc<core::PlayerData>, ecs::Exc<core::ActiveTag>>())
        if (world.get<core::PlayerData>(p).playerType == type) return p;
    return ecs::kNoEntity;
}

// The shop's band entry of a member kind (there is one shop).
PlayerButton& bandEntry(ecs::World& world, core::PlayerType type) {
    const ecs::Entity shop = *world.each<ecs::Inc<core::ShopViewData>>().begin();
    engine::Object& bandContent = *world.get<core::ShopViewData>(shop).bandContent;
    // The type's number is the child index, so the band page's children must stand in the order of
    // the PlayerType numbers.
    return *bandContent.child(core::number(type)).get<PlayerButton>();
}

// Expects a member that is not yet active and a price already checked against the cash, as run()
// does.
void hire(ecs::World& world, const core::GameData& data, ecs::Entity p,
          const core::InvitePlayerData& request) {
    core::Services& services = *data.services;
    services.progress.cash -= request.cost;
    data.sound->PlayEffect(data.sound->buyClip);
    world.add<core::UpdateButtonsTag>(world.newEntity());

    // From here findNotHired passes this member over, so a second request for the same kind in the
    // same run is dropped and not charged.
    world.add<core::ActiveTag>(p);
    auto& player = world.get<core::PlayerData>(p);
    player.isActive = true;
    services.saves.SavePlayer(core::number(player.playerType), player.styleLevel,
                              player.instrumLevel, player.isActive);
    // The price with the member: a restart must not give back the one or the other.
    services.saves.SavePoints();
    services.saves.CommitStep();

    PlayerButton& b = bandEntry(world, request.playerType);
    b.purchased->setActive(true);
    b.cash->object().setActive(false);
    // Not every entry has a star text; where there is one, the object three levels above it is
    // hidden.
    if (b.starText) b.starText->object().parent()->parent()->parent()->setActive(false);

    // Views already waiting for a cash update are left out, so the tag is not added twice.
    for (ecs::Entity view :
         world.each<ecs::Inc<core::PlayViewData>, ecs::Exc<core::UpdateCashTag>>())
        world.add<core::UpdateCashTag>(view);

    services.progress.songsLevel = b.stars;
    auto& select = world.add<core::SelectPlayerData>(world.newEntity());
    select.playerType = request.playerType;
    select.buttonState = core::PlayerButtonState::purchased;
    select.IsPremium = b.isPremium;
    select.stars = services.progress.songsLevel;

    if (world.filter<ecs::Inc<core::ShoppingTag>>().empty())
        world.add<core::ShoppingTag>(world.newEntity());

    const int type = core::number(player.playerType);
    // Counted after ActiveTag was added, so the new member is included: the third hire reports 3.
    const auto members =
        static_cast<int32_t>(world.filter<ecs::Inc<core::PlayerData, core::ActiveTag>>().count());
    data.analytics->reportEvent(
        "new_member",
        {{"member_id", int32_t{type}},
         {"member_name", data.config->players[static_cast<std::size_t>(type)].playerName},
         {"total_members ", members}});
    data.analytics->sendEventsBuffer();
}

} // namespace

void InvitePlayerSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const auto& data = systems.shared<core::GameData>();

    for (ecs::Entity e :
         world.each<ecs::Inc<core::InvitePlayerData, core::UpgradeItemLevelData>>()) {
        // The marker goes first, whether the request is then carried out or refused, so that the
        // same request is not charged again on the next run.
        world.del<core::UpgradeItemLevelData>(e);
        const core::InvitePlayerData request = world.get<core::InvitePlayerData>(e);
        const ecs::Entity p = findNotHired(world, request.playerType);
        // A member already hired is not hired again.
        if (p == ecs::kNoEntity || !data.services->progress.CashCovers(request.cost)) {
            world.del<core::InvitePlayerData>(e);
            continue;
        }
        hire(world, data, p, request);
    }

    // The stage entrance waits for the next AddItemTag, which stays for the venue's view.
    for ([[maybe_unused]] ecs::Entity added : world.each<ecs::Inc<core::AddItemTag>>()) {
        // The requests are removed as they are served, so a second AddItemTag in the same run
        // finds none left and the effect is not played again.
        for (ecs::Entity e :
             world.each<ecs::Inc<core::InvitePlayerData>, ecs::Exc<core::UpgradeItemLevelData>>()) {
            // The type is copied out before the component that holds it is removed.
            const core::PlayerType type = world.get<core::InvitePlayerData>(e).playerType;
            world.del<core::InvitePlayerData>(e);
            for (ecs::Entity p : world.each<ecs::Inc<core::PlayerData>>()) {
                const auto& player = world.get<core::PlayerData>(p);
                if (player.playerType != type) continue;
                player.transform->setActive(true);
                player.dollarFX->play();
            }
        }
    }
}

} // namespace game
