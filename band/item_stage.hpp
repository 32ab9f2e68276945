#pragma once
// Level and stage arithmetic of a band member's item: every `cl` levels the item moves to its
// next stage (look), and the next stage's record prices the steps towards it.

#include "core/services.hpp"
#include "core/tuning.hpp"

#include <algorithm>
#include <vector>

namespace game {

class ItemStage {
public:
    ItemStage(int itemViewChangeLevel, const std::vector<core::ItemConfig>& configs)
        : cl_(itemViewChangeLevel), configs_(&configs) {}

    int cl() const { return cl_; }
    int rem(int level) const { return level % cl_; }
    float fraction(int level) const {
        return std::clamp(static_cast<float>(rem(level)) / static_cast<float>(cl_), 0.0f, 1.0f);
    }
    int stage(int level) const { return level / cl_; }
    int next(int level) const { return (level + cl_ - rem(level)) / cl_; }
    bool atMax(int level) const { return next(level) >= count(); }

    // c(L): the record of the stage the item grows towards.
    const core::ItemConfig& config(int level) const { return at(next(level)); }
    // The picture of the stage the item has reached.
    const engine::Sprite& picture(int level) const { return at(next(level) - 1).preview; }
    // Price of the step from `level`.
    float price(int level, float cashLevelMultiplyer) const {
        const float base = config(level).cost;
        return level == 0 ? base : core::Services::CostFormula(base, level, cashLevelMultiplyer);
    }
    float value(int level) const { return config(level).value * static_cast<float>(level); }

private:
    int count() const { return static_cast<int>(configs_->size()); }
    const core::ItemConfig& at(int index) const {
        return (*configs_)[static_cast<std::size_t>(std::clamp(index, 0, count() - 1))];
    }

    int cl_;
    const std::vector<core::ItemConfig>* configs_;
};

} // namespace game
