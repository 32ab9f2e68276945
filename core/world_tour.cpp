/*
 * Turns the fans of finished tours into a multiplier and writes the save from which the next tour
 * begins. The fans of this tour are added to the past ones first, because the bonus is worked out
 * from that sum. Only the store is written; the progress in memory stays as it was.
 */
#include "core/world_tour.hpp"

#include "core/enums.hpp"
#include "core/save_keys.hpp"
#include "core/tuning.hpp"
#include "platform/save_store.hpp"

#include <algorithm>
#include <cmath>

namespace core {

double TourBonusFor(const TourConfig& tours, Count fans) {
    const double earned = static_cast<double>(std::max(fans, Count{0}));
    // Adding 1 inside the logarithm makes zero fans give exactly 1. With 0.5 per decade and a
    // scale of 1000, 9000 fans give 1 + 0.5 * log10(10) = 1.5.
    return 1.0 + static_cast<double>(tours.bonusPerDecade) *
                     std::log10(1.0 + earned / static_cast<double>(tours.fansForNoBonus));
}

void SaveNextTour(platform::SaveStore& store, const Configuration& config, const WorldTour& tour,
                  Count fans, double cashEarned) {
    const Count past = addCounts(tour.pastFans, std::max(fans, Count{0}));
    store.saveInt(save_key::tour, tour.number < kMostTours ? tour.number + 1 : kMostTours);
    // A bonus never shrinks, even where the tuning now counts fewer fans to it.
    store.saveDouble(save_key::tourBonus, std::max(tour.bonus, TourBonusFor(config.tours, past)));
    store.saveCount(save_key::toursFans, past);
    store.saveDouble(save_key::tourCashFrom, cashEarned);
    store.saveBool(save_key::tourStart, true);

    store.saveCount(save_key::funs, 0);
    store.saveDouble(save_key::cash, config.cashStartCount);
    store.saveDouble(save_key::pop, 1.0);
    // Empty level lists load as level 0 everywhere.
    store.saveIntArray(save_key::itemLevel, {});
    store.saveInt(save_key::level, 0);
    store.saveInt(save_key::scene, 0);
    for (int member = 0; member < kBandMembers; ++member) {
        store.saveIntArray(save_key::stl(member), {});
        store.saveIntArray(save_key::inst(member), {});
        store.saveInt(save_key::plr(member), member);
        // Only member 0 starts active.
        store.saveBool(save_key::act(member), member == 0);
    }
    store.saveInt(save_key::recSong, -1); // no song under way
    store.commitStep();
}

} // namespace core
