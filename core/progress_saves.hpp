#pragma once
// Saving and loading the progress through the save store: which keys hold what, and how a
// saved value the game can never have is brought back into range.

#include "core/enums.hpp"

#include <set>
#include <string>
#include <vector>

namespace platform {
class SaveStore;
class Clock;
} // namespace platform

namespace core {

struct Configuration;
struct Progress;

// The saved part of one band member.
struct PlayerLoadedData {
    PlayerType playerType = PlayerType::none;
    bool isActive = false;
};

class ProgressSaves {
public:
    // The configuration bounds what loads: its venues and its highest item level (saved
    // levels are kept within 0 and itemLevelMax). With a clock, every save of the points also
    // keeps the time (minutes since the epoch) under "savedAt", which tells the next run how
    // long the player was away.
    ProgressSaves(Progress& progress, platform::SaveStore& store, const Configuration& config,
                  const platform::Clock* clock = nullptr)
        : progress_(progress), store_(store), config_(config), clock_(clock) {}
    ProgressSaves(const ProgressSaves&) = delete;
    ProgressSaves& operator=(const ProgressSaves&) = delete;

    // The venues of the configuration.
    int VenueCount() const;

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

    Progress& progress_;
    platform::SaveStore& store_;
    const Configuration& config_;
    std::set<std::string> warned_;
    const platform::Clock* clock_;
    int writtenMinute_ = -1; // saved once a minute at most
};

} // namespace core
