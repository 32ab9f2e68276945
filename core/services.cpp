/*
 * Turns the current progress into earnings: the tour bonus multiplies both income and song fans,
 * and SongGain converts the fractional SongFans to a Count.
 */
#include "core/services.hpp"

#include "core/tuning.hpp"

namespace core {

double Services::Income(double bonusSum) const {
    return addCash(0, CashBySecFormula(bonusSum, progress.fans, config_.cashLocationAddCoef) *
                          progress.tour.bonus);
}

double Services::SongFans(int songFans) const {
    return progress.popularity * static_cast<double>(songFans) * progress.tour.bonus;
}

Count Services::SongGain(int songFans) const {
    return toCount(SongFans(songFans));
}

} // namespace core
