#pragma once
// The instrument and style pages of the shop are built the same way; only the templates, the
// item lists and the value suffix differ.

#include "core/enums.hpp"
#include "core/game_data.hpp"
#include "platform/ecs.hpp"
#include "platform/engine.hpp"

#include <string>
#include <vector>

namespace game {

class ItemsList;
class PlayerSetNode;

struct ItemPageKind {
    core::menuItemType type;
    const engine::Template& page;
    const engine::Template& row;
    const engine::Template& premiumRow;
    std::string valueSuffix; // "%" for instruments, " Pop" for styles
};

// Places a regular member's page under `content` with one row per item at its saved level.
PlayerSetNode& buildItemPage(ecs::World& world, const core::GameData& data, ecs::Entity member,
                             engine::Object& content,
                             const std::vector<engine::Ref<ItemsList>>& lists,
                             const std::vector<int>& levels, const ItemPageKind& kind);

} // namespace game
