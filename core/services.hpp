#pragma once
// One game's services: its progress, the saves of that progress, how it writes numbers, and
// what the band earns with that progress.
// One per game, owned by the game and reached through GameData; nothing here is
// process-wide.

#include "core/formulas.hpp"
#include "core/language.hpp"
#include "core/number_format.hpp"
#include "core/progress.hpp"
#include "core/progress_saves.hpp"

namespace core {

class Services {
public:
    Services(platform::SaveStore& store, const Configuration& config,
             const platform::Clock* clock = nullptr)
        : saves(progress, store, config, clock), config_(config) {}
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    Progress progress;
    ProgressSaves saves;
    NumberFormat numberFormat;
    // The player's language; its decimal separator is the number format's.
    Language language;

    // The income a second with these decoration bonuses, and the fans a song brings, both with
    // the bonus of the finished tours.
    double Income(double bonusSum) const;
    double SongFans(int songFans) const;
    // The whole fans a release of the song gains: what the song list shows too.
    Count SongGain(int songFans) const;

private:
    const Configuration& config_;
};

} // namespace core
