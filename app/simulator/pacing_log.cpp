/*
 * Keeps the running record of a simulated game from two sources. watch() polls the view and
 * compares its holdings with the previous snapshot to find milestones and instrument steps, while
 * purchase(), song(), ad(), tour() and away() are told what has just happened. Both go through
 * note(), which stamps an event with the view's time, cash, fans and income at the moment of the
 * call. The same polling records when something could last be bought, from which the long
 * stretches with nothing affordable follow.
 */
#include "app/simulator/pacing_log.hpp"

#include "core/item_stages.hpp"

#include <fmt/format.h>

namespace app::sim {
namespace {

// Milestones are looked for twice a second, what can be bought every five seconds, and cash
// and fans are sampled every ten seconds.
constexpr double kCheckEvery = 0.5;
// The sample timer is looked at only in a pass that has also counted the purchases, because a
// sample stores how many are left.
constexpr double kAffordableEvery = 5;
constexpr double kSampleEvery = 10;
// Shorter stretches with nothing to buy are the ordinary wait for the next purchase.
constexpr double kLongStretch = 60;

} // namespace

const char* eventName(EventKind kind) {
    switch (kind) {
    case EventKind::purchase:
        return "purchase";
    case EventKind::milestone:
        return "milestone";
    case EventKind::song:
        return "song";
    case EventKind::ad:
        return "ad";
    case EventKind::away:
        return "away";
    case EventKind::sample:
        return "sample";
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new kind lacks its name.
    return "?";
}

// Tuning and view are kept by reference, so both must outlive the log.
PacingLog::PacingLog(const core::Tuning& tuning, GameView& view) : tuning_(tuning), view_(view) {}

// The last field, the control, stays empty here; purchase() fills it in afterwards.
void PacingLog::note(EventKind kind, std::string what, std::string detail, float price) {
    events_.push_back({view_.time(),
                       kind,
                       std::move(what),
                       std::move(detail),
                       price,
                       view_.cash(),
                       view_.fans(),
                       view_.cashBySec(),
                       {}});
}

void PacingLog::watch() {
    const double now = view_.time();
    if (now < nextCheck_) return;
    // Counted from now and not from the missed mark, so a long frame is followed by one check and
    // not a burst of them.
    nextCheck_ = now + kCheckEvery;
    Holdings h = view_.holdings();
    if (h.members.empty()) return; // not started yet
    // Must run before last_ is replaced, since it compares the new holdings with the old ones.
    milestones(h);
    last_ = std::move(h);
    if (now < nextAffordableCheck_) return;
    nextAffordableCheck_ = now + kAffordableEvery;
    const std::vector<Purchase> left = view_.purchases();
    bool affordable = false;
    for (const Purchase& p : left)
        affordable = affordable || p.affordable;
    if (affordable) affordableNow();
    if (now < nextSample_) return;
    nextSample_ = now + kSampleEvery;
    samples_.push_back(
        {now, view_.cash(), view_.fans(), view_.cashBySec(), static_cast<int>(left.size())});
}

// Closes the current stretch: with the last affordable moment at 100 s and now at 175 s, the 75 s
// between are stored as (100, 175). The last moment starts at 0, so a wait from the very beginning
// counts too.
void PacingLog::affordableNow() {
    const double now = view_.time();
    if (now - lastAffordable_ >= kLongStretch)
        nothingAffordable_.emplace_back(lastAffordable_, now);
    lastAffordable_ = now;
}

std::vector<std::pair<double, double>> PacingLog::nothingAffordable(double end) const {
    auto out = nothingAffordable_;
    // The stretch still running at the end is added to the copy only, so asking does not close it
    // in the log.
    if (end - lastAffordable_ >= kLongStretch) out.emplace_back(lastAffordable_, end);
    return out;
}

// For a decoration the owner is the slot and the item is ignored. The stage indexes the configs
// directly, so callers clamp it to the last one first.
std::string PacingLog::itemName(PurchaseKind kind, int owner, int item, int stage) const {
    const auto at = [](const auto& list, int i) -> const auto& {
        return list.at(static_cast<std::size_t>(i));
    };
    if (kind == PurchaseKind::decoration)
        return at(at(tuning_.decorationSlots, owner).itemLevelConfigs, stage).itemName;
    const core::MemberItems& member = at(tuning_.members, owner);
    const auto& lists = kind == PurchaseKind::instrument ? member.instrum : member.style;
    const std::string& name = at(tuning_.config.players, owner).playerName;
    return name + "'s " + at(at(lists, item).itemConfigs, stage).itemName;
}

// Works out what an instrument's levels gained since its previous stage began, not just since the
// last check. If level 19 lies in stage 1 and a stage is ten levels, the count starts at min(19,
// 10) = 10.
void PacingLog::instrumentStep(int owner, int item, int from, int to) {
    const auto& configs = tuning_.members.at(static_cast<std::size_t>(owner))
                              .instrum.at(static_cast<std::size_t>(item))
                              .itemConfigs;
    const core::ItemStages stages(configs, tuning_.config.itemViewChangeLevel);
    const int stage = stages.stage(to);
    // From the level at which the item entered its previous stage.
    const int since = std::min(from, stages.stage(from) * stages.levelsPerStage());
    InstrumentStep step;
    step.time = view_.time();
    step.item = itemName(PurchaseKind::instrument, owner, item,
                         std::min(stage, static_cast<int>(configs.size()) - 1));
    step.stage = stage;
    // A start at level 0 counts as no points at all, without asking for the value of that level.
    step.points = stages.value(to) - (since > 0 ? stages.value(since) : 0.0f);
    step.song = view_.bestSong().value_or(0);
    step.secondsAfter = view_.songSeconds(step.song);
    const float base = tuning_.config.songs.at(static_cast<std::size_t>(step.song)).time;
    // The time before is rebuilt from the time after. Points are percent of the written time: with
    // 200 s written, 5 points give back 10 s, so 150 s after means 160 s before.
    step.secondsBefore = step.secondsAfter + base * step.points / 100.0f;
    instrumentSteps_.push_back(step);
}

// Only rises count: holdings that fell since the last snapshot give no milestone and just become
// the next basis for comparison.
void PacingLog::milestones(const Holdings& now) {
    if (!last_) {
        // What the game starts with is no milestone.
        return;
    }
    const Holdings& was = *last_;
    const int levelsPerStage = tuning_.config.itemViewChangeLevel;
    for (std::size_t k = 0; k < now.members.size(); ++k)
        if (now.members[k] && !was.members[k])
            note(EventKind::milestone, tuning_.config.players[k].playerName, "member");
    // PacingSummary::tours() counts venues by the detail "venue", so the word must stay the same
    // in both places.
    if (now.venue > was.venue) note(EventKind::milestone, view_.venueName(now.venue), "venue");

    const auto items = [&](PurchaseKind kind, const std::vector<std::vector<int>>& levels,
                           const std::vector<std::vector<int>>& before) {
        for (std::size_t k = 0; k < levels.size(); ++k)
            for (std::size_t i = 0; i < levels[k].size() && i < before[k].size(); ++i) {
                const int from = before[k][i];
                const int to = levels[k][i];
                // Whole division gives the stage: with ten levels a stage, 9 to 10 passes, 10 to
                // 19 does not, and a jump from 9 to 30 gives one milestone, for stage 3.
                if (to / levelsPerStage <= from / levelsPerStage) continue;
                const int owner = static_cast<int>(k);
                const int item = static_cast<int>(i);
                const auto& lists = kind == PurchaseKind::instrument ? tuning_.members[k].instrum
                                                                     : tuning_.members[k].style;
                // Levels can go on past the last config. With three configs, stage 4 takes its
                // name from index 2, while the detail still says 4.
                const int last = static_cast<int>(lists[i].itemConfigs.size()) - 1;
                note(EventKind::milestone,
                     itemName(kind, owner, item, std::min(to / levelsPerStage, last)),
                     fmt::format("{} stage {}", kindName(kind), to / levelsPerStage));
                if (kind == PurchaseKind::instrument) instrumentStep(owner, item, from, to);
            }
    };
    items(PurchaseKind::instrument, now.instrument, was.instrument);
    items(PurchaseKind::style, now.style, was.style);

    for (std::size_t slot = 0; slot < now.decoration.size() && slot < was.decoration.size();
         ++slot) {
        const int from = was.decoration[slot];
        const int to = now.decoration[slot];
        const core::DecorationSlot& d = tuning_.decorationSlots.at(slot);
        const int last = static_cast<int>(d.itemLevelConfigs.size()) - 1;
        // A premium item counts once, when its level leaves 0, and is reported as stage 1 under
        // the name at index 0; other slots go by whole stages, as instruments do.
        const bool reached =
            d.premiumItem ? (to > 0 && from == 0) : to / levelsPerStage > from / levelsPerStage;
        if (!reached) continue;
        const int stage = d.premiumItem ? 0 : std::min(to / levelsPerStage, last);
        note(EventKind::milestone,
             itemName(PurchaseKind::decoration, static_cast<int>(slot), 0, stage),
             fmt::format("decoration stage {}", d.premiumItem ? 1 : to / levelsPerStage));
    }
}

void PacingLog::purchase(const Purchase& p, bool changed) {
    // A purchase was affordable until its press, however short the time.
    affordableNow();
    note(EventKind::purchase, p.label, kindName(p.kind), p.price);
    // Members share the invitation button: their band entry tells them apart.
    events_.back().control = p.kind == PurchaseKind::member ? p.member : p.control;
    // Copied only after the control is set, so that the copy carries it too.
    if (!changed) worthless_.push_back(events_.back());
}

void PacingLog::song(int level, double seconds) {
    note(EventKind::song, fmt::format("song {}", level + 1), fmt::format("{:.1f} s", seconds));
}

void PacingLog::ad(const std::string& placement) {
    note(EventKind::ad, placement);
}

// The detail "tour" is what PacingSummary::tours() splits the milestones by.
void PacingLog::tour(int number) {
    note(EventKind::milestone, fmt::format("Tour {}", number), "tour");
}

// The earnings travel in the price field, where summarise() picks them up.
void PacingLog::away(float earned) {
    note(EventKind::away, "earnings while away", {}, earned);
}

} // namespace app::sim
