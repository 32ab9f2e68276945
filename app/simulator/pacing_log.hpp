#pragma once
// What happened in a simulated game, as the report needs it: every purchase and milestone,
// the songs and ads, and samples of cash and fans over time.

#include "app/simulator/game_view.hpp"
#include "core/tuning.hpp"

#include <optional>
#include <string>
#include <vector>

namespace app::sim {

enum class EventKind { purchase, milestone, song, ad, away, sample };
const char* eventName(EventKind kind);

struct Event {
    double time = 0;
    EventKind kind = EventKind::sample;
    std::string what;   // member, venue, item stage, song level, ad placement
    std::string detail; // a purchase's kind; a milestone's kind; the song's seconds
    float price = 0;
    double cash = 0;
    core::Count fans = 0;
    double cashBySec = 0;
    std::string control; // the button a purchase was made with
};

struct Sample {
    double time = 0;
    double cash = 0;
    core::Count fans = 0;
    double cashBySec = 0;
    int left = 0; // purchases not yet made
};

// An instrument reaching a new stage: the share of every recording that its levels since the
// last stage took off, and what that made of the song the band records.
struct InstrumentStep {
    double time = 0;
    std::string item; // the stage reached
    int stage = 0;
    float points = 0; // percentage points of a song's written time
    int song = 0;
    float secondsBefore = 0;
    float secondsAfter = 0;
    // What the recording lost, as a share of what it took before: the points weigh more as
    // the other instruments shorten the song.
    float shorterPercent() const {
        return secondsBefore > 0 ? 100.0f * (secondsBefore - secondsAfter) / secondsBefore : 0.0f;
    }
};

class PacingLog {
public:
    PacingLog(const core::Tuning& tuning, GameView& view);

    // After every frame: notices new milestones, samples now and then.
    void watch();
    // `changed`: the income, the fans a song brings or the recording time changed with it.
    void purchase(const Purchase& p, bool changed);
    void song(int level, double seconds);
    void ad(const std::string& placement);
    // A world tour started (its number).
    void tour(int number);
    // The earnings while away, taken on a return.
    void away(float earned);

    const std::vector<Event>& events() const { return events_; }
    const std::vector<Sample>& samples() const { return samples_; }
    const std::vector<InstrumentStep>& instrumentSteps() const { return instrumentSteps_; }
    // Purchases that changed nothing a player gains by.
    const std::vector<Event>& worthless() const { return worthless_; }
    // Stretches of at least a minute in which nothing could be bought, up to `end`.
    std::vector<std::pair<double, double>> nothingAffordable(double end) const;

private:
    void note(EventKind kind, std::string what, std::string detail = {}, float price = 0);
    void milestones(const Holdings& now);
    std::string itemName(PurchaseKind kind, int owner, int item, int stage) const;
    void instrumentStep(int owner, int item, int from, int to);
    void affordableNow();

    const core::Tuning& tuning_;
    GameView& view_;
    std::vector<Event> events_;
    std::vector<Sample> samples_;
    std::vector<InstrumentStep> instrumentSteps_;
    std::vector<Event> worthless_;
    std::optional<Holdings> last_;
    double nextCheck_ = 0;
    double nextSample_ = 0;
    double nextAffordableCheck_ = 0;
    double lastAffordable_ = 0;
    std::vector<std::pair<double, double>> nothingAffordable_;
};

} // namespace app::sim
