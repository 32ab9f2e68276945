/*
 * Carries the progress between memory and the save store. Loading clamps what the store returns
 * and leaves the stored value alone until the next save. Load before the first save: a save writes
 * progress_ as it stands and would replace what an earlier run stored. The time SavePoints keeps
 * comes back through LoadPoints, which then sets awayPending; while that is set, no newer time is
 * written. Progress, store, configuration and clock are held by reference or pointer, so they must
 * outlive this object.
 */
#include "core/progress_saves.hpp"

#include "core/bounded.hpp"
#include "core/progress.hpp"
#include "core/save_keys.hpp"
#include "core/tuning.hpp"
#include "platform/clock.hpp"
#include "platform/save_store.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <iostream>
#include <limits>

namespace core {

void ProgressSaves::CommitStep() {
    store_.commitStep();
}

void ProgressSaves::SavePoints() {
    // The corrections go into progress_ itself, so the running game and the store hold the same
    // values afterwards.
    progress_.fans = std::max(progress_.fans, Count{0});
    progress_.cash = addCash(progress_.cash, 0);
    // NaN is tested first because std::clamp would hand it back unchanged: each of its comparisons
    // with NaN is false.
    progress_.popularity = std::isnan(progress_.popularity)
                               ? 1.0
                               : std::clamp(progress_.popularity, 1.0, kMostPopularity);
    store_.saveCount(save_key::funs, progress_.fans);
    store_.saveDouble(save_key::cash, progress_.cash);
    store_.saveDouble(save_key::pop, progress_.popularity);
    store_.saveDouble(save_key::played, progress_.stats.playedSeconds);
    store_.saveCount(save_key::fansEarned, progress_.stats.fansEarned);
    store_.saveDouble(save_key::cashEarned, progress_.stats.cashEarned);
    store_.saveInt(save_key::bestSong, progress_.stats.bestSong);
    store_.saveCount(save_key::adsWatched, progress_.stats.adsWatched);
    // While the time away is unsettled the points above are still saved, but the time is not, so
    // "savedAt" keeps the moment the player left.
    if (!clock_ || progress_.awayPending) return;
    // Never earlier than the time last kept: a clock set back and then forward again would
    // otherwise pay the same hours away twice.
    const int minute =
        std::max({progress_.lastSavedMinute, writtenMinute_,
                  static_cast<int>(std::clamp(std::floor(clock_->now() / 60), 0.0,
                                              double{std::numeric_limits<int>::max()}))});
    // Whole minutes, rounded down: 125 seconds on the clock is minute 2, and later saves within
    // that minute stop here. writtenMinute_ starts at -1, so the first save to get this far
    // writes.
    if (minute == writtenMinute_) return;
    store_.saveInt(save_key::savedAt, minute);
    writtenMinute_ = minute;
}

void ProgressSaves::warn(const std::string& key, const std::string& what) {
    // insert reports true only for a key not yet in the set, which limits each key to one line for
    // the life of this object.
    if (warned_.insert(key).second) std::cerr << "save: \"" << key << "\" " << what << '\n';
}

// Cash and popularity only grow from their start (1 for popularity) and stop at their most;
// fans never go below 0.
void ProgressSaves::LoadPoints(double defaultCash) {
    const Count savedFans = store_.loadCount(save_key::funs, 0);
    progress_.fans = std::max(savedFans, Count{0});
    if (progress_.fans != savedFans)
        warn(save_key::funs,
             fmt::format("holds {}, fewer than none; using {}", savedFans, progress_.fans));

    const double savedCash = store_.loadDouble(save_key::cash, defaultCash);
    progress_.cash = std::isnan(savedCash) ? defaultCash : std::clamp(savedCash, 0.0, kMostCash);
    // NaN equals nothing, so a saved NaN is reported as well as a value that was clamped.
    if (!(progress_.cash == savedCash))
        warn(save_key::cash, fmt::format("holds {:.7g}, which the game never has; using {:.7g}",
                                         savedCash, progress_.cash));

    const double savedPopularity = store_.loadDouble(save_key::pop, 1.0);
    progress_.popularity =
        std::isnan(savedPopularity) ? 1.0 : std::clamp(savedPopularity, 1.0, kMostPopularity);
    if (!(progress_.popularity == savedPopularity))
        warn(save_key::pop, fmt::format("holds {:.7g}, which the game never has; using {:.7g}",
                                        savedPopularity, progress_.popularity));
    // Counts the game only adds to: nothing below 0, nothing that is not a number.
    const auto amount = [this](const char* key) {
        // Statistics are corrected without a warning, unlike the points above.
        const double saved = store_.loadDouble(key, 0);
        return std::isnan(saved) ? 0.0 : std::clamp(saved, 0.0, kMostCash);
    };
    progress_.stats.playedSeconds = amount(save_key::played);
    progress_.stats.cashEarned = amount(save_key::cashEarned);
    progress_.stats.fansEarned = std::max(store_.loadCount(save_key::fansEarned, 0), Count{0});
    progress_.stats.adsWatched = std::max(store_.loadCount(save_key::adsWatched, 0), Count{0});
    progress_.stats.bestSong = std::max(store_.loadInt(save_key::bestSong, 0), 0);
    // LoadTour caps a tour value at stats.cashEarned, so the statistics have to be in place by
    // now.
    LoadTour();
    progress_.lastSavedMinute = std::max(-1, store_.loadInt(save_key::savedAt, -1));
    // Time away can be paid only with a clock to measure it and a saved minute to measure from;
    // otherwise SavePoints may keep the time from the start.
    progress_.awayPending = clock_ && progress_.lastSavedMinute >= 0;
}

void ProgressSaves::LoadTour() {
    WorldTour& tour = progress_.tour;
    const int number = store_.loadInt(save_key::tour, 1);
    tour.number = std::clamp(number, 1, kMostTours);
    if (tour.number != number)
        warn(save_key::tour, fmt::format("holds {}, but tours count from 1 to {}; using {}", number,
                                         kMostTours, tour.number));
    const double bonus = store_.loadDouble(save_key::tourBonus, 1.0);
    tour.bonus = std::isnan(bonus) ? 1.0 : std::clamp(bonus, 1.0, kMostPopularity);
    if (!(tour.bonus == bonus))
        warn(
            save_key::tourBonus,
            fmt::format("holds {:.7g}, which the game never has; using {:.7g}", bonus, tour.bonus));
    tour.pastFans = std::max(store_.loadCount(save_key::toursFans, 0), Count{0});
    const double from = store_.loadDouble(save_key::tourCashFrom, 0);
    // Capped at the total earned, so the cash earned since the tour began cannot come out
    // negative: a saved 500 against a total of 300 loads as 300.
    tour.cashEarnedBefore =
        std::isnan(from) ? 0.0 : std::clamp(from, 0.0, progress_.stats.cashEarned);
    tour.justStarted = store_.loadBool(save_key::tourStart, false);
}

int ProgressSaves::VenueCount() const {
    // Signed on purpose: with no venues, VenueCount() - 1 is -1, where an unsigned size would wrap
    // to a huge number.
    return static_cast<int>(config_.levelsConfigs.size());
}

void ProgressSaves::SaveLocation() {
    store_.saveIntArray(save_key::itemLevel, progress_.locationItemsLevels);
    store_.saveInt(save_key::level, progress_.levelNumber);
    store_.saveInt(save_key::scene, progress_.sceneNumber);
}

// A saved location beyond the tuning's (a save from a longer game) would index past
// levelsConfigs: it is kept to the locations there are.
void ProgressSaves::LoadLocation(int itemsCount) {
    progress_.locationItemsLevels = loadLevels(save_key::itemLevel, itemsCount);
    // An empty venue list gives 0, which keeps the clamp's upper bound from falling below its
    // lower one.
    const int last = std::max(VenueCount() - 1, 0);
    // Each key is paired with a pointer to its field, so both numbers get the same clamp and
    // warning.
    for (const auto& [key, number] : {std::pair{save_key::level, &progress_.levelNumber},
                                      {save_key::scene, &progress_.sceneNumber}}) {
        const int saved = store_.loadInt(key, 0);
        *number = std::clamp(saved, 0, last);
        if (*number != saved)
            warn(key, fmt::format("holds {}, but the venues are 0 to {}; using {}", saved, last,
                                  *number));
    }
}

void ProgressSaves::SaveScene() {
    // With 5 venues, level 3 moves on to 4, and level 4 stays where it is.
    if (progress_.levelNumber + 1 < VenueCount()) {
        ++progress_.sceneNumber;
        ++progress_.levelNumber;
    }
    SaveLocation();
}

void ProgressSaves::SavePlayer(int playerType, const std::vector<int>& styleLevel,
                               const std::vector<int>& instrumLevel, bool isActive) {
    store_.saveIntArray(save_key::stl(playerType), styleLevel);
    store_.saveIntArray(save_key::inst(playerType), instrumLevel);
    // The number is both the key's suffix and the stored value; LoadPlayer reads it back as the
    // member's kind.
    store_.saveInt(save_key::plr(playerType), playerType);
    store_.saveBool(save_key::act(playerType), isActive);
}

// A stored array shorter than the caller's count (saved before items were added) is padded
// with level 0: callers index it by their own count. A level outside 0 to itemLevelMax is one
// the game never reaches (prices would go negative, recordings never end).
std::vector<int> ProgressSaves::loadLevels(const std::string& key, int count) {
    // A negative count becomes 0 before the cast, which would otherwise turn it into an enormous
    // size.
    const auto size = static_cast<std::size_t>(std::max(count, 0));
    std::vector<int> levels = store_.loadIntArray(key, std::vector<int>(size, 0));
    // Only ever lengthens: an array longer than the count keeps its extra levels, so the result
    // can exceed count.
    if (levels.size() < size) levels.resize(size, 0);
    std::size_t outside = 0;
    int first = 0;
    for (int& level : levels) {
        const int kept = std::clamp(level, 0, std::max(config_.itemLevelMax, 0));
        // The counter steps only for a changed level, and the first such level is remembered. With
        // a maximum of 20, {3, -1, 25} becomes {3, 0, 20}, counting 2 with -1 as the first.
        if (kept != level && outside++ == 0) first = level;
        level = kept;
    }
    if (outside > 0)
        warn(key, fmt::format("holds {} level{} outside 0 to {} (the first is {}); using the "
                              "nearest inside",
                              outside, outside == 1 ? "" : "s", config_.itemLevelMax, first));
    return levels;
}

std::vector<int> ProgressSaves::LoadStyle(int playerID, int styleCount) {
    return loadLevels(save_key::stl(playerID), styleCount);
}

std::vector<int> ProgressSaves::LoadInstrum(int playerID, int styleCount) {
    return loadLevels(save_key::inst(playerID), styleCount);
}

PlayerLoadedData ProgressSaves::LoadPlayer(int id) {
    PlayerLoadedData loaded;
    const std::string key = save_key::plr(id);
    // With no kind saved, the id stands for itself.
    const int kind = store_.loadInt(key, id);
    // A kind that names no band member (a damaged save) would index past the member tables.
    const bool member = kind >= number(PlayerType::GuitarPlayer) && kind < kBandMembers;
    if (!member) warn(key, fmt::format("holds {}, which is no band member; using {}", kind, id));
    // The fallback id is cast without a range check, so callers must pass a band member's number.
    loaded.playerType = static_cast<PlayerType>(member ? kind : id);
    // Member 0 is active unless the save says otherwise; the others start inactive.
    loaded.isActive = store_.loadBool(save_key::act(id), id == 0);
    return loaded;
}

} // namespace core
