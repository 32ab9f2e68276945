#pragma once
// What the shop's upgrade rows share, band items and venue decorations alike: the rule that
// pays for a step, and the labels of the next step or of the maximum. A row is any menu with
// costText, progress, itemLevelMaxText, maxLevel and button; the callers add their own labels.

#include "core/item_stages.hpp"
#include "core/services.hpp"
#include "platform/ecs.hpp"

#include <fmt/format.h>
#include <string>

namespace platform {
class Analytics;
}

namespace core {

// Takes `price` unless the step is granted. A price that cash does not cover is refused and
// nothing is taken (two presses can land before the availability pass disables the row).
bool PayForUpgrade(Services& services, float price, bool isBonus);

// Reports the first level and every new stage of a regular item; `before` and `after` are the
// stored levels around the step.
void ReportUpgrade(platform::Analytics& analytics, const std::string& event, bool premium,
                   int before, int after, int levelsPerStage, int id, const std::string& name);

// Availability and income refreshes and the shopping mark, after a step was taken.
void PostUpgradeRefreshes(ecs::World& world);

// The price, progress and step count of the step from `level`, or the maximum when there is
// no further stage.
template <class Row, class Record>
void ShowUpgradeStep(Row& row, const ItemStages<Record>& stages, int level, const Services& s,
                     float cashLevelMultiplyer) {
    const int levelsPerStage = stages.levelsPerStage();
    if (!stages.atMax(level)) {
        row.costText->text =
            s.numberFormat.ConvertThousand(stages.price(level, cashLevelMultiplyer));
        row.progress->value = stages.fraction(level);
        row.itemLevelMaxText->text =
            fmt::format("{}/{}", stages.levelInStage(level), levelsPerStage);
        row.maxLevel->setActive(false);
        return;
    }
    row.costText->object().setActive(false);
    row.progress->value = 1;
    row.itemLevelMaxText->text = fmt::format("{}/{}", levelsPerStage, levelsPerStage);
    row.button->object().setActive(false);
    row.maxLevel->setActive(true);
}

} // namespace core
