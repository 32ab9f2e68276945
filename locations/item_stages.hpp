#pragma once
// Level and stage arithmetic of a decoration item: every `cl` levels the item shows the next
// stage of its table, and the last stage is its maximum.

#include "core/services.hpp"
#include "core/tuning.hpp"

#include <algorithm>
#include <vector>

namespace game {

class ItemStages {
public:
    ItemStages(const std::vector<core::LocationItem>& records, int cl)
        : records_(&records), cl_(cl) {}

    int count() const { return static_cast<int>(records_->size()); }
    int stage(int level) const { return level / cl_; }
    int next(int level) const { return stage(level) + 1; }
    // The stage whose model and picture a level shows.
    int shownStage(int level) const { return std::clamp(stage(level), 0, count() - 1); }
    int rem(int level) const { return level % cl_; }
    bool atMax(int level) const { return next(level) >= count(); }
    int cl() const { return cl_; }

    // Indexing clamps to the table.
    const core::LocationItem& record(int stageIndex) const {
        return (*records_)[static_cast<std::size_t>(std::clamp(stageIndex, 0, count() - 1))];
    }
    // The next stage's base cost from level 0, else level × that cost × coef.
    float price(int level, float coef) const {
        const float base = record(next(level)).cost;
        return level == 0 ? base : core::Services::CostFormula(base, level, coef);
    }

private:
    const std::vector<core::LocationItem>* records_;
    int cl_;
};

} // namespace game
