#pragma once
// The game's progress (cash, fans, popularity, the venue and the levels of its decoration
// items, a few counters), its save and load operations, the price and income formulas, and
// the formatting of every number shown. One per game, owned by the game and reached through
// GameData; nothing here is process-wide.

#include "core/bounded.hpp"
#include "core/enums.hpp"
#include "core/world_tour.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class SaveStore;
class Clock;
} // namespace platform

namespace core {

struct Configuration;

// The saved part of one band member.
struct PlayerLoadedData {
    PlayerType playerType = PlayerType::none;
    bool isActive = false;
};

// How numbers are written for the player. Per game, so that a setting can change it.
struct NumberFormat {
    std::string decimalSeparator = ".";
    NumberStyle style = NumberStyle::thousands;

    // "{0:0.0}": at least one integer digit and one decimal, rounded half away from zero.
    std::string oneDecimal(double value) const;
    // The general float format: at most 7 significant digits, no trailing zeros.
    std::string general(float value) const;
};

// The statistics of a game, kept with the points.
struct Stats {
    double playedSeconds = 0;
    Count fansEarned = 0;
    double cashEarned = 0;
    int bestSong = 0; // song level + 1; 0 before the first release
    Count adsWatched = 0;
};

class Services {
public:
    // The configuration bounds what loads: its venues and its highest item level (saved
    // levels are kept within 0 and itemLevelMax). With a clock, every save of the points also
    // keeps the time (minutes since the epoch) under "savedAt", which tells the next run how
    // long the player was away.
    Services(platform::SaveStore& store, const Configuration& config,
             const platform::Clock* clock = nullptr)
        : store_(store), config_(config), clock_(clock) {}
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    double cash = 0;
    Count fans = 0;
    double cashBySec = 0;
    int location = 0;
    std::string locationName;
    std::vector<int> locationItemsLevels; // index = decoration slot
    int levelNumber = 0;
    int sceneNumber = 0;
    double popularity = 0;
    int songsLevel = 0;
    int boostCount = 0;
    NumberFormat numberFormat;
    Stats stats;
    WorldTour tour;
    // The time of the last save before this run, in minutes since the epoch; -1 when the save
    // does not say (a new game, or one saved before the time was kept).
    int lastSavedMinute = -1;
    // The earnings for the time away are not settled yet (from the load until the player
    // takes them or none are due): until then the saved time stays as it was, so that a game
    // closed first still has them to give.
    bool awayPending = false;

    // Cash covers a price when it is at least the price. Every availability check and every
    // purchase asks this, so a button that is enabled also buys.
    bool CashCovers(double price) const { return cash >= price; }
    // The venues of the configuration.
    int VenueCount() const;

    // (level × baseCost) × coef, in 32-bit floats.
    static float CostFormula(float baseCost, int level, float coef);
    // (fans × bonusSum) × cashLocationAddCoef, in doubles.
    static double CashBySecFormula(double bonusSum, Count fans, double cashLocationAddCoef);
    // What the band earns: the income a second with these decoration bonuses, and the fans a
    // song brings, both with the bonus of the finished tours.
    double Income(double bonusSum) const;
    double SongFans(int songFans) const;
    // Every number the game shows, in the chosen style. Below a thousand each style writes
    // 12.34 as "12.3" (truncated); from there on, as the thousands style: 1500 -> "1.5K",
    // 2500000 -> "2.5M"; short scale: 1500 -> "1.50K", 2.5e9 -> "2.50B"; scientific: 1500 ->
    // "1.50e3". Short and scientific truncate, so a player never reads more than there is.
    static std::string ConvertThousand(double value, const NumberFormat& format);
    std::string ConvertThousand(double value) const { return ConvertThousand(value, numberFormat); }
    // A countdown of whole seconds, rounded up: 75.2 -> "1:16", 3600 -> "60:00".
    static std::string Countdown(double seconds);

    // Cash, fans and popularity are kept within their ranges before they are saved; a value
    // loaded outside them is replaced with the nearest one inside, with a warning.
    void SavePoints();
    void LoadPoints(double defaultCash);
    void SaveLocation();
    void LoadLocation(int itemsCount);
    // Moves on to the next location unless this is the last; saves the location either way.
    void SaveScene();
    void SavePlayer(int playerType, const std::vector<int>& styleLevel,
                    const std::vector<int>& instrumLevel, bool isActive);
    std::vector<int> LoadStyle(int playerID, int styleCount);
    std::vector<int> LoadInstrum(int playerID, int styleCount);
    PlayerLoadedData LoadPlayer(int id);
    // What this frame saved completes a step that must not be lost (a purchase, a hire, a
    // release, a move): it is committed at once. Income ticks are not steps.
    void CommitStep();

private:
    // Within LoadPoints, after the statistics.
    void LoadTour();
    std::vector<int> loadLevels(const std::string& key, int count);
    // One line on stderr for a saved value the game can never have; once per key.
    void warn(const std::string& key, const std::string& what);

    platform::SaveStore& store_;
    const Configuration& config_;
    std::set<std::string> warned_;
    const platform::Clock* clock_;
    int writtenMinute_ = -1; // saved once a minute at most
};

} // namespace core
