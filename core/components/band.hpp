#pragma once
// The band's members, their items and the requests that invite, select and upgrade them.

#include "core/components/common.hpp"
#include "core/enums.hpp"

#include <vector>

namespace game {
class PlayerButton;
class PlayerSetNode;
class ItemsList;
} // namespace game

namespace core {

struct PlayerData : iData {
    bool isActive = false;
    ObjectRef transform;
    Ref<engine::Animator> animator;
    Ref<engine::ParticleSystem> notesFx;
    PlayerType playerType = PlayerType::none;
    std::vector<int> styleLevel;
    std::vector<int> instrumLevel;
    std::vector<Ref<game::ItemsList>> instrumView;
    std::vector<Ref<game::ItemsList>> styleView;
    Ref<engine::ParticleSystem> dollarFX;
};

struct InvitesInteractData : iData {
    Ref<game::PlayerButton> playerButton;
    ObjectRef holder;
    Ref<engine::Button> button;
    float cost = 0;
    int playersCost = 0;
    bool isPremium = false;
    int stars = 0;
    // The entry's price, drawn in `shortColor` while cash does not cover it.
    engine::Color plainColor;
    engine::Color shortColor;
};

struct PlrItemsInteractData : iData {
    ObjectRef holder;            // shown while cash does not cover the price
    Ref<engine::Text> shortfall; // says how much is missing then
    Ref<engine::Button> button;
    float cost = 0;
    int locationId = 0;
};

struct InstrumButtonsData : iData {
    Ref<game::PlayerSetNode> itemButton;
};

struct StyleButtonsData : iData {
    Ref<game::PlayerSetNode> itemButton;
};

struct SelectPlayerData : iData {
    PlayerType playerType = PlayerType::GuitarPlayer;
    PlayerButtonState buttonState = PlayerButtonState::locked;
    bool IsPremium = false;
    int stars = 0;
};

struct InvitePlayerData : iData {
    PlayerType playerType = PlayerType::GuitarPlayer;
    float cost = 0;
};

struct AddInstrumData : iData {
    int buttonId = 0;
    int playerEntity = 0;
};

struct AddStyleData : iData {
    int buttonId = 0;
    int playerEntity = 0;
};

struct PremiumPlayerTag : iData {};

} // namespace core
