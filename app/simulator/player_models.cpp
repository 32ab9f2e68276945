#include "app/simulator/player_models.hpp"

#include <algorithm>

namespace app::sim {
namespace {

// Taps five times a second while a song records.
constexpr double kTapEvery = 0.2;

// Taps, records the best song it can afford back to back, and between songs buys the cheapest
// thing it can afford until nothing is; watches only the ads it cannot avoid.
class ActivePlayer : public PlayerModel {
public:
    std::string describe() const override {
        return "taps 5 times a second while a song records; records the best song it can "
               "afford back to back; between songs buys the cheapest affordable purchase "
               "(member, instrument, style, decoration or the next venue) until nothing is "
               "affordable; watches no ad by choice; once it has played the last venue, sets "
               "out on the next world tour";
    }
    void play(Pilot& pilot, Habits& habits, double until) override {
        while (pilot.time() < until)
            step(pilot, habits, true);
    }

protected:
    // Takes the ads while a song records and on its results page.
    virtual bool takesSongAds() const { return false; }
    // The ad offers it takes between songs.
    virtual void takeOffers(Pilot&, Habits&) {}
    virtual void shop(Habits& habits) { habits.buyCheapest(); }

    // One thing the player does now; with `goOn` false it only ends what is under way (the
    // song that records, its results) and starts nothing new.
    void step(Pilot& pilot, Habits& habits, bool goOn) {
        GameView& view = pilot.view();
        if (view.adShowing() || view.recordingFinished()) {
            pilot.frame();
        } else if (view.resultsShown()) {
            habits.takeResults(takesSongAds());
        } else if (view.recording()) {
            if (!takesSongAds() || !habits.stopRecordingWithAd()) {
                pilot.tap();
                pilot.wait(kTapEvery - 1.0 / 60);
            }
        } else if (goOn) {
            if (habits.startTour()) return;
            takeOffers(pilot, habits);
            shop(habits);
            if (!habits.recordBest()) pilot.wait(1);
        }
    }
    // Nothing is under way that step() would end.
    static bool settled(GameView& view) {
        return !view.adShowing() && !view.recording() && !view.resultsShown();
    }
};

// Short sessions as the active player with long breaks in between, the game closed: on each
// return it takes what the band earned while away.
class CasualPlayer : public ActivePlayer {
public:
    std::string describe() const override {
        return "plays 5-minute sessions as the active player, finishing the song under way "
               "before it closes the game for 55 minutes; on each return takes the earnings "
               "while away";
    }
    void play(Pilot& pilot, Habits& habits, double until) override {
        while (pilot.time() < until) {
            pilot.wait(1); // the start-up fade
            habits.takeAwayEarnings();
            const double sessionEnd = std::min(until, pilot.time() + kSession);
            while (pilot.time() < sessionEnd)
                step(pilot, habits, true);
            while (!settled(pilot.view()) && pilot.time() < until)
                step(pilot, habits, false);
            habits.backToPlay();
            if (pilot.time() + kBreak >= until) break;
            pilot.away(kBreak);
        }
    }

private:
    static constexpr double kSession = 5 * 60;
    static constexpr double kBreak = 55 * 60;
};

// As the active player, and takes every ad offer: doubled cash, the cash offer, bonus boxes,
// doubled fans on the results page and the stop button while a song records.
class AdsPlayer : public ActivePlayer {
public:
    std::string describe() const override {
        return "plays as the active player and takes every ad offer whenever one is ready: the "
               "stop button while a song records (when the ad is shorter than the rest of the "
               "recording at its pace), doubled fans on the results page, doubled cash, the "
               "cash offer and every bonus box";
    }

protected:
    bool takesSongAds() const override { return true; }
    void takeOffers(Pilot&, Habits& habits) override {
        habits.openBonusBox();
        habits.doubleCashWithAd();
        habits.takeCashOffer();
    }
};

// As the active player, but buys what pays back soonest and saves for it.
class SaverPlayer : public ActivePlayer {
public:
    std::string describe() const override {
        return "taps and records as the active player; buys what pays back soonest (the "
               "income or the fans a second of recording brings, gained per cash spent, a "
               "member counting its better songs; a venue as soon as its fans are met) and "
               "saves for it; watches no ad by choice";
    }

protected:
    void shop(Habits& habits) override { habits.buyBestValue(); }
};

// The saver who also takes doubled cash now and then and every bonus box.
class TypicalPlayer : public SaverPlayer {
public:
    std::string describe() const override {
        return "plays as the saver, and takes doubled cash at most every three minutes (as its "
               "cool-down allows) and every bonus box";
    }

protected:
    void takeOffers(Pilot& pilot, Habits& habits) override {
        habits.openBonusBox();
        if (pilot.time() >= lastDoubled_ + kDoubledEvery && habits.doubleCashWithAd())
            lastDoubled_ = pilot.time();
    }

private:
    static constexpr double kDoubledEvery = 180;
    double lastDoubled_ = -kDoubledEvery;
};

// Never taps; records the best song it can afford back to back; looks at the shop every two
// minutes and then buys the cheapest thing it can afford until nothing is.
class IdlePlayer : public PlayerModel {
public:
    std::string describe() const override {
        return "never taps; records the best song it can afford back to back; every two "
               "minutes buys the cheapest affordable purchase until nothing is affordable; "
               "watches no ad by choice";
    }
    void play(Pilot& pilot, Habits& habits, double until) override {
        GameView& view = pilot.view();
        pilot.reaction = 1.0;
        double nextShopping = 0;
        while (pilot.time() < until) {
            if (view.adShowing() || view.recordingFinished()) {
                pilot.frame();
            } else if (view.resultsShown()) {
                habits.takeResults(false);
            } else if (view.recording()) {
                pilot.wait(0.5);
            } else {
                if (pilot.time() >= nextShopping) {
                    habits.startTour();
                    habits.buyCheapest();
                    nextShopping = pilot.time() + kShoppingEvery;
                }
                if (!habits.recordBest()) pilot.wait(1);
            }
        }
    }

private:
    static constexpr double kShoppingEvery = 120;
};

} // namespace

std::unique_ptr<PlayerModel> makePlayerModel(const std::string& name) {
    if (name == "active") return std::make_unique<ActivePlayer>();
    if (name == "ads") return std::make_unique<AdsPlayer>();
    if (name == "idle") return std::make_unique<IdlePlayer>();
    if (name == "casual") return std::make_unique<CasualPlayer>();
    if (name == "saver") return std::make_unique<SaverPlayer>();
    if (name == "typical") return std::make_unique<TypicalPlayer>();
    return nullptr;
}

const std::vector<std::string>& playerModelNames() {
    static const std::vector<std::string> names{"active", "ads",   "idle",
                                                "casual", "saver", "typical"};
    return names;
}

} // namespace app::sim
