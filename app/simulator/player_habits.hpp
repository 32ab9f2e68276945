#pragma once
// What every simulated player does the same way: move between screens, record a song, take
// its results, buy the cheapest thing it can afford, and take the ad offers.

#include "app/simulator/pacing_log.hpp"
#include "app/simulator/pilot.hpp"

#include <functional>
#include <limits>
#include <optional>

namespace app::sim {

class Habits {
public:
    Habits(Pilot& pilot, PacingLog& log) : pilot_(pilot), view_(pilot.view()), log_(log) {}

    // Closes whatever page or panel is open, back to the play screen.
    void backToPlay();
    // Opens the song list and starts the best song the band can afford.
    bool recordBest();
    // Takes the results page once its fans have counted up; with `doubleIt` first watches
    // the ad that doubles them.
    void takeResults(bool doubleIt);
    // Buys the cheapest affordable purchase, again and again, until nothing is affordable;
    // returns how many it bought.
    int buyCheapest();
    // Buys the purchase that pays back soonest (purchase_value.hpp), again and again while it
    // is affordable; when it is not, buys nothing and saves for it.
    int buyBestValue();

    // Once the band has played the last venue (a song released there), sets out on the next
    // world tour; true when it started.
    bool startTour();

    // Takes the earnings the welcome-back panel offers, if it shows.
    bool takeAwayEarnings();

    // The ad offers, each taken when it is on screen and an ad is ready; the stop only when
    // the ad is shorter than the rest of the recording at its pace so far.
    bool stopRecordingWithAd();
    bool doubleCashWithAd();
    bool takeCashOffer();
    bool openBonusBox();

private:
    // The purchase to make next among all there are, if any.
    using Choice = std::function<std::optional<Purchase>(const std::vector<Purchase>&)>;
    // Buys the chosen purchase again and again until the choice is not affordable.
    int buyWhileAffordable(const Choice& choose);
    bool buy(const Purchase& p);
    bool openBandPage();
    // Waits a little for the next rewarded ad to load.
    bool adReady();
    bool watchAd(const std::string& control, const char* placement);

    Pilot& pilot_;
    GameView& view_;
    PacingLog& log_;
    std::optional<int> song_;
    int songsAtLastVenue_ = 0;
    double songStart_ = 0;
    // How long the last rewarded ad kept the player; unknown before the first.
    double adSeconds_ = std::numeric_limits<double>::infinity();
};

} // namespace app::sim
