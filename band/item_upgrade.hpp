#pragma once
// The steps an instrument or a style upgrade share, in the order both systems run them, on the
// rules every upgrade row follows (core/upgrade_row.hpp). The systems add what differs
// (caption, popularity points, effects) between these steps.

#include "core/components/band.hpp"
#include "core/game_data.hpp"
#include "core/item_stages.hpp"
#include "platform/ecs.hpp"

#include <string>
#include <vector>

namespace game {

class ItemsList;
class PlayerItemButton;

class ItemUpgrade {
public:
    // `levels` is the member's instrumLevel or styleLevel; `row` the item's shop row.
    ItemUpgrade(ecs::World& world, const core::GameData& data, core::PlayerData& player,
                std::vector<int>& levels, int buttonId, const ItemsList& list,
                PlayerItemButton& row, int addLevel);

    // The new level before the clamp, and the record it grows towards.
    int level() const { return level_; }
    const core::ItemConfig& config() const { return stage_.nextRecord(level_); }
    PlayerItemButton& row() const { return *row_; }

    // Takes the row's price unless the levels are granted; refuses what cash does not cover.
    bool pay(bool isBonus);
    // New price, progress and maximum marker.
    void writeProgress();
    // Reports the first level and every new stage of a regular item.
    void report(const std::string& event);
    // Looks, captions, level and value of the row.
    void writeLevel();
    // Stores the clamped level in the member and saves the member, and the cash it cost.
    void store();
    // Availability and income refreshes, the stage view request and the shopping mark.
    void postRequests();

private:
    int clamped() const;

    ecs::World* world_;
    const core::GameData* data_;
    core::PlayerData* player_;
    std::vector<int>* levels_;
    int buttonId_;
    const ItemsList* list_;
    PlayerItemButton* row_;
    core::ItemStages<core::ItemConfig> stage_;
    int level_;
    bool paid_ = false;
};

} // namespace game
