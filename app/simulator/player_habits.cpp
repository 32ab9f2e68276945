#include "app/simulator/player_habits.hpp"

#include "app/simulator/purchase_value.hpp"

#include <algorithm>
#include <string>

namespace app::sim {
namespace {

// The close control of each page or panel, innermost first.
constexpr const char* kCloses[] = {"NextLocationClose", "ShopItemBack",  "ShopBandClose",
                                   "ShopLocationClose", "SongListClose", "CashAdsClose",
                                   "BonusClose"};

} // namespace

void Habits::backToPlay() {
    for (const char* close : kCloses)
        if (view_.shown(close)) {
            pilot_.press(close);
            // Closing a shop page may bring an interstitial.
            pilot_.sitOutAd();
        }
}

bool Habits::recordBest() {
    const std::optional<int> best = view_.bestSong();
    // False covers both no song to record and one already recording; the player models then wait a
    // second before they try again.
    if (!best || view_.recording()) return false;
    backToPlay();
    if (!pilot_.press("RecordButton")) return false;
    const std::string create = "SongLevel" + std::to_string(*best) + "Create";
    if (!pilot_.press(create)) {
        backToPlay();
        return false;
    }
    // Set only once the press has landed. press() includes the reaction pause, so the song's time
    // starts that much after the press itself.
    song_ = *best;
    songStart_ = pilot_.time();
    return true;
}

void Habits::takeResults(bool doubleIt) {
    // Doubling the fans is worth recording the song once more: more than the ad only when
    // the song took longer.
    const double took = pilot_.time() - songStart_;
    if (song_) {
        log_.song(*song_, took);
        song_.reset();
        if (view_.venue() + 1 >= view_.venueCount()) ++songsAtLastVenue_;
    }
    while (view_.fansCounting())
        pilot_.frame();
    if (doubleIt && took > adSeconds_ && view_.shown("ResultsX2Button") && adReady() &&
        view_.pressable("ResultsX2Button")) {
        watchAd("ResultsX2Button", "results x2 fans");
        while (view_.fansCounting())
            pilot_.frame();
    }
    pilot_.press("ResultsContinue");
}

int Habits::buyWhileAffordable(const Choice& choose) {
    int bought = 0;
    while (true) {
        const std::vector<Purchase> all = view_.purchases();
        const std::optional<Purchase> next = choose(all);
        if (!next || !next->affordable || !buy(*next)) break;
        ++bought;
    }
    backToPlay();
    return bought;
}

int Habits::buyCheapest() {
    return buyWhileAffordable([](const std::vector<Purchase>& all) -> std::optional<Purchase> {
        std::optional<Purchase> cheapest;
        for (const Purchase& p : all)
            if (p.affordable && (!cheapest || p.price < cheapest->price)) cheapest = p;
        return cheapest;
    });
}

int Habits::buyBestValue() {
    return buyWhileAffordable([this](const std::vector<Purchase>& all) -> std::optional<Purchase> {
        // Gain per cash; what gains nothing comes last, the cheapest of it first.
        std::optional<Purchase> best;
        double bestWorth = 0;
        for (const Purchase& p : all) {
            if (!p.open) continue;
            const double worth = gainShare(view_, p) / std::max(p.price, 1.0f);
            if (!best || worth > bestWorth || (worth == bestWorth && p.price < best->price)) {
                best = p;
                bestWorth = worth;
            }
        }
        return best;
    });
}

bool Habits::openBandPage() {
    // From an item's page one step back is enough; an open band page is used as it is. Only from
    // elsewhere does the way lead through the play screen.
    if (view_.shown("ShopItemBack")) return pilot_.press("ShopItemBack");
    if (view_.shown("ShopBandClose")) return true;
    backToPlay();
    return pilot_.press("ShopBandButton");
}

bool Habits::buy(const Purchase& p) {
    const int before = view_.level(p);
    const Worth worthBefore = view_.worth();
    bool pressed = false;
    switch (p.kind) {
    case PurchaseKind::member:
        pressed = openBandPage() && pilot_.press(p.member) && pilot_.press(p.control);
        break;
    case PurchaseKind::instrument:
    case PurchaseKind::style:
        if (view_.shown(p.control)) {
            pressed = pilot_.press(p.control);
            break;
        }
        pressed =
            openBandPage() && pilot_.press(p.member) && pilot_.press("MemberPanelButton") &&
            pilot_.press(p.kind == PurchaseKind::instrument ? "ShopInstrumTab" : "ShopStyleTab") &&
            pilot_.press(p.control);
        break;
    case PurchaseKind::decoration:
        if (!view_.shown(p.control)) {
            backToPlay();
            if (!pilot_.press("ShopDecorButton")) break;
        }
        pressed = pilot_.press(p.control);
        break;
    case PurchaseKind::venue:
        backToPlay();
        pressed = pilot_.press("LocationButton") && pilot_.press(p.control);
        // The move fades out, swaps the venue and fades in again.
        if (pressed) pilot_.wait(1.5);
        break;
    }
    // The request is handled within a frame or two of the press.
    for (int i = 0; pressed && i < 10 && view_.level(p) == before; ++i)
        pilot_.frame();
    if (!pressed || view_.level(p) == before) {
        backToPlay();
        return false;
    }
    // The income follows within a frame or two.
    for (int i = 0; i < 10 && view_.worth() == worthBefore; ++i)
        pilot_.frame();
    // What costs nothing (a move, which the fans alone open) wastes nothing.
    log_.purchase(p, p.price <= 0 || view_.worth() != worthBefore);
    return true;
}

bool Habits::startTour() {
    if (songsAtLastVenue_ == 0 || view_.venue() + 1 < view_.venueCount()) return false;
    backToPlay();
    const int tour = view_.tour();
    // The game starts again once the press has run its frame.
    if (!pilot_.press("LocationButton") || !pilot_.press("WorldTourGo")) {
        backToPlay();
        return false;
    }
    for (int i = 0; i < 10 && view_.tour() == tour; ++i)
        pilot_.frame();
    if (view_.tour() == tour) return false;
    songsAtLastVenue_ = 0;
    log_.tour(view_.tour());
    pilot_.wait(1); // the start-up fade
    return true;
}

bool Habits::takeAwayEarnings() {
    const std::optional<float> offered = view_.awayEarnings();
    if (!offered || !pilot_.press("WelcomeBackCollect")) return false;
    log_.away(*offered);
    return true;
}

bool Habits::watchAd(const std::string& control, const char* placement) {
    const double pressed = pilot_.time();
    if (!pilot_.press(control)) return false;
    log_.ad(placement);
    pilot_.sitOutAd();
    adSeconds_ = pilot_.time() - pressed;
    return true;
}

bool Habits::adReady() {
    // The next rewarded ad loads within a second or two of the last one's end.
    const double until = pilot_.time() + 3;
    // This can play up to three seconds of the game, so callers put their quick checks first and
    // avoid waiting for nothing.
    while (!view_.rewardedReady() && pilot_.time() < until)
        pilot_.frame();
    return view_.rewardedReady();
}

bool Habits::stopRecordingWithAd() {
    if (!view_.recording() || view_.recordingFinished() || !view_.shown("RecStopButton"))
        return false;
    // A tapping band finishes most songs before an ad would: the pace so far tells how long
    // the rest takes.
    const double elapsed = pilot_.time() - songStart_;
    const double done = view_.recordingDone();
    if (elapsed < 1 || done <= 0 || elapsed * (1 - done) / done <= adSeconds_) return false;
    return adReady() && view_.pressable("RecStopButton") &&
           watchAd("RecStopButton", "recording stop");
}

bool Habits::doubleCashWithAd() {
    if (view_.doubledCash() || !view_.shown("X2CashButton") || !adReady() ||
        !view_.pressable("X2CashButton"))
        return false;
    return watchAd("X2CashButton", "x2 cash");
}

bool Habits::takeCashOffer() {
    if (!view_.cashOfferReady() || !view_.pressable("CashAdsOpen") || !adReady()) return false;
    if (!pilot_.press("CashAdsOpen")) return false;
    // While it cools down its timer covers the offer.
    const bool taken = view_.pressable("CashAdsWatch") && watchAd("CashAdsWatch", "cash offer");
    backToPlay();
    return taken;
}

bool Habits::openBonusBox() {
    if (!view_.pressable("BonusButton") || !adReady()) return false;
    if (!pilot_.press("BonusButton")) return false;
    // The take button is tried only if the ad's press landed, and gets 5 seconds instead of the
    // usual 2 to become pressable. The box counts as opened only when both presses succeed.
    const bool opened =
        watchAd("BonusAdsButton", "bonus box") && pilot_.press("BonusTakeButton", 5);
    backToPlay();
    return opened;
}

} // namespace app::sim
