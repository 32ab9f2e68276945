/*
 * Fills the statistics page from the progress, the number format and the save store, then reveals
 * the panel. Values are written once per Show, so an open page does not follow later changes.
 */
#include "ui/stats_menu.hpp"

#include "core/caption.hpp"
#include "core/save_keys.hpp"
#include "core/services.hpp"
#include "platform/save_store.hpp"
#include "songs/duration_text.hpp"

#include <algorithm>
#include <string>

namespace game {

void StatsMenu::Show() {
    if (!services || !store) return;
    const core::Stats& s = services->progress.stats;
    played->text = DurationText(static_cast<float>(s.playedSeconds));
    // A negative saved count is shown as zero.
    songs->text = services->numberFormat.ConvertThousand(
        static_cast<double>(std::max(store->loadCount(core::save_key::songs, 0), core::Count{0})));
    const core::NumberFormat& number = services->numberFormat;
    const core::Progress& progress = services->progress;
    fans->text = number.ConvertThousand(static_cast<double>(s.fansEarned));
    // Fans are never spent: those the band has are the ones this tour brought.
    tourFans->text = number.ConvertThousand(static_cast<double>(progress.fans));
    cash->text = number.ConvertThousand(s.cashEarned);
    // This tour's cash is the lifetime total less what was earned before the tour: 500 in all with
    // 300 before gives 200.
    tourCash->text =
        number.ConvertThousand(std::max(s.cashEarned - progress.tour.cashEarnedBefore, 0.0));
    // The current tour is not finished yet, so tour 1 shows zero.
    tours->text = number.ConvertThousand(progress.tour.number - 1);
    const core::Services* sv = services;
    // The level is copied for the caption's function, which can then run after Show returns.
    const int best = s.bestSong;
    core::say(*bestSong, [sv, best] {
        return best > 0 ? sv->language.tr("Level {0}", best) : sv->language.tr("none yet");
    });
    ads->text = services->numberFormat.ConvertThousand(static_cast<double>(s.adsWatched));
    object().child(0).setActive(true);
}

void StatsMenu::Close() {
    object().child(0).setActive(false);
}

} // namespace game
