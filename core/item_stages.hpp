#pragma once
// Level and stage arithmetic of an upgradeable item, a band member's instrument or style
// (ItemConfig) or a decoration of the venue (LocationItem): every `levelsPerStage` levels the item
// moves on to its next stage (look), the next stage's record prices the steps towards it, and the
// last stage is its maximum.

#include "core/formulas.hpp"
#include "core/tuning.hpp"

#include <algorithm>
#include <vector>

namespace core {

template <class Record> class ItemStages {
public:
    ItemStages(const std::vector<Record>& records, int itemViewChangeLevel)
        : records_(&records), levelsPerStage_(itemViewChangeLevel) {}

    int levelsPerStage() const { return levelsPerStage_; }
    int count() const { return static_cast<int>(records_->size()); }
    int levelInStage(int level) const { return level % levelsPerStage_; }
    float fraction(int level) const {
        return std::clamp(static_cast<float>(levelInStage(level)) /
                              static_cast<float>(levelsPerStage_),
                          0.0f, 1.0f);
    }
    int stage(int level) const { return level / levelsPerStage_; }
    int next(int level) const { return stage(level) + 1; }
    bool atMax(int level) const { return next(level) >= count(); }
    // The stage whose look a level shows.
    int shownStage(int level) const { return std::clamp(stage(level), 0, count() - 1); }

    // Indexing clamps to the table.
    const Record& record(int stageIndex) const {
        return (*records_)[static_cast<std::size_t>(std::clamp(stageIndex, 0, count() - 1))];
    }
    // The record of the stage the item grows towards.
    const Record& nextRecord(int level) const { return record(next(level)); }
    // The picture of the stage the item has reached.
    const engine::Sprite& picture(int level) const { return record(next(level) - 1).preview; }
    // Price of the step from `level`: the next stage's base cost from level 0, else
    // level × that cost × cashLevelMultiplyer.
    float price(int level, float cashLevelMultiplyer) const {
        const float base = nextRecord(level).cost;
        return level == 0 ? base : CostFormula(base, level, cashLevelMultiplyer);
    }
    float value(int level) const { return nextRecord(level).value * static_cast<float>(level); }

private:
    const std::vector<Record>* records_;
    int levelsPerStage_;
};

} // namespace core
