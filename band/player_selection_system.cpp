/*
 * Drains two kinds of request entities. A selection turns every stage member on, narrows the
 * camera to the band page's layers, switches on one member camera and fills the invitation or
 * hired panel; a close request hides the members not hired and gives the camera all layers back.
 * The number of the player type indexes the configuration, the stage members and the page entries
 * alike, so these lists must keep the same order. Selections are handled before closings, so a run
 * holding both ends with the shop closed.
 */
#include "band/player_selection_system.hpp"

#include "band/player.hpp"
#include "band/player_button.hpp"
#include "band/player_menu_state.hpp"
#include "core/camera_layers.hpp"
#include "core/caption.hpp"
#include "core/components/band.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"

#include <string>

namespace game {
namespace {

// The stage without the crowd, which hides the band.
constexpr int kBandPageMask = core::layerBit(core::kVenueLayer) | core::layerBit(core::kBandLayer) |
                              core::layerBit(core::kDecorLayer) |
                              core::layerBit(core::kEffectLayer) |
                              core::layerBit(core::kMemberCameraLayer);

using core::PlayerButtonState;

struct Panels {
    PlayerMenuState& invite;
    PlayerMenuState& hired;
};

// Turns the badge on as well as writing the number, because showPremium hides that badge on the
// shared invitation panel for a hired member.
void showStars(PlayerMenuState& panel, int stars) {
    panel.starText->text = std::to_string(stars);
    panel.starText->object().parent()->setActive(true);
}

// The invitation panel's button hires the selected member from now on.
void bindInvite(PlayerMenuState& panel, PlayerButton& member) {
    engine::Event& press = panel.button->onClick();
    // Handlers of earlier selections must go first: after selecting one member and then another, a
    // single press would otherwise invite both.
    press.clear();
    engine::Ref<PlayerButton> target = &member;
    // The handler runs at a later press, so it holds a Ref and tests it then.
    press.add([target] {
        if (target) target->InvitePlayer();
    });
}

void showRegular(const core::SelectPlayerData& request, const core::PlayerConfig& c,
                 const core::ShopViewData& shop, Panels panels, PlayerButton& member,
                 const core::GameData& data) {
    switch (request.buttonState) {
    case PlayerButtonState::locked:
        panels.invite.SetState(c.playerName, true, c.cost, *data.services);
        showStars(panels.invite, request.stars);
        panels.invite.object().setActive(true);
        panels.invite.button->interactable = false;
        // Needed after SetState, whose locked branch hides the button: a locked member still shows
        // its price, on a button that cannot be pressed.
        panels.invite.button->object().setActive(true);
        panels.hired.object().setActive(false);
        break;
    case PlayerButtonState::unlocked:
        panels.invite.SetState(c.playerName, false, c.cost, *data.services);
        bindInvite(panels.invite, member);
        // The panel is shared, and a locked member selected earlier has left its button disabled.
        panels.invite.button->interactable = true;
        showStars(panels.invite, request.stars);
        panels.invite.object().setActive(true);
        panels.hired.object().setActive(false);
        break;
    case PlayerButtonState::purchased: {
        const int type = core::number(request.playerType);
        // Child i of both contents counts as the page of player type i, so type 2 turns on the
        // third page of each and turns the others off.
        for (engine::Object* content : {shop.instrumContent.get(), shop.styleContent.get()})
            for (int i = 0; i < content->childCount(); ++i)
                content->child(i).setActive(i == type);
        panels.hired.SetState(c.playerName, false);
        panels.invite.object().setActive(false);
        panels.hired.object().setActive(true);
        break;
    }
    }
}

void showPremium(const core::SelectPlayerData& request, const core::PlayerConfig& c, Panels panels,
                 PlayerButton& member) {
    switch (request.buttonState) {
    case PlayerButtonState::locked:
        break;
    case PlayerButtonState::unlocked:
        // As an unlocked panel, but without a cash amount on the button (nor the one of the
        // member selected before).
        core::sayWords(*panels.invite.playerName, c.playerName);
        if (panels.invite.buttonCost) panels.invite.buttonCost->text = "";
        panels.invite.avatar->color = {1, 1, 1, 1};
        panels.invite.button->object().setActive(true);
        bindInvite(panels.invite, member);
        // A locked regular member selected before leaves the button disabled; a premium
        // member that can be hired must be hirable whatever was selected first.
        panels.invite.button->interactable = true;
        showStars(panels.invite, request.stars);
        panels.invite.object().setActive(true);
        panels.hired.object().setActive(false);
        break;
    case PlayerButtonState::purchased:
        // The two-argument SetState turns the button on for a member that is not locked, so hiding
        // it has to come afterwards. A hired premium member stays on the invitation panel, without
        // button or stars.
        panels.invite.SetState(c.playerName, false);
        panels.invite.button->object().setActive(false);
        panels.invite.starText->object().parent()->setActive(false);
        panels.invite.object().setActive(true);
        panels.hired.object().setActive(false);
        break;
    }
}

void select(ecs::World& world, const core::GameData& data, const core::SelectPlayerData& request) {
    data.camController->cam->cullingMask = kBandPageMask;
    const auto& stage = data.scene->players;
    for (const auto& member : stage)
        member->object().setActive(true);
    // A request for no type only opens the stage view: the members are turned on, while panels and
    // member cameras stay as they were. The return also keeps none from being used as an index
    // below.
    if (request.playerType == core::PlayerType::none) return;

    const int type = core::number(request.playerType);
    const core::PlayerConfig& c = data.config->players[static_cast<std::size_t>(type)];
    for (ecs::Entity e : world.each<ecs::Inc<core::ShopViewData>>()) {
        const auto& shop = world.get<core::ShopViewData>(e);
        for (std::size_t i = 0; i < stage.size(); ++i)
            stage[i]->cam->setActive(static_cast<int>(i) == type);
        engine::Object& bandContent = *shop.bandContent;
        // The first child of an entry is on for the selected member only.
        for (int i = 0; i < bandContent.childCount(); ++i)
            bandContent.child(i).child(0).setActive(i == type);

        Panels panels{*shop.playerMenuStates[0], *shop.playerMenuStates[1]};
        // The avatars picture the one member camera that is on.
        const std::string& eye = stage[static_cast<std::size_t>(type)]->cam->name();
        panels.invite.avatar->source = eye;
        panels.hired.avatar->source = eye;
        PlayerButton& member = *bandContent.child(type).get<PlayerButton>();
        if (request.IsPremium)
            showPremium(request, c, panels, member);
        else
            showRegular(request, c, shop, panels, member, data);
    }
}

} // namespace

void PlayerSelectionSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const auto& data = systems.shared<core::GameData>();

    for (ecs::Entity e : world.each<ecs::Inc<core::SelectPlayerData>>()) {
        const core::SelectPlayerData request = world.get<core::SelectPlayerData>(e);
        select(world, data, request);
        world.del<core::SelectPlayerData>(e);
    }

    for (ecs::Entity e : world.each<ecs::Inc<core::CloseShopTag>>()) {
        world.del<core::CloseShopTag>(e);
        for (ecs::Entity s : world.each<ecs::Inc<core::ShopViewData>>()) {
            engine::Object& bandContent = *world.get<core::ShopViewData>(s).bandContent;
            for (int i = 0; i < bandContent.childCount(); ++i) {
                auto* b = bandContent.child(i).get<PlayerButton>();
                // Entry i and stage member i are the same member. Those hired are left as they
                // are; the rest stay hidden until the next selection turns all on again.
                if (b->buttonState != PlayerButtonState::purchased)
                    data.scene->players[static_cast<std::size_t>(i)]->object().setActive(false);
            }
            data.camController->cam->cullingMask = core::kAllLayers;
        }
    }
}

} // namespace game
