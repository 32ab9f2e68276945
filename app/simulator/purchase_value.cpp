/*
 * Scores a purchase by the gain it brings divided by what the band has now, so that different
 * kinds of purchase can be ranked on one scale. gainShare() reads the session through the view and
 * picks the sum for the purchase's kind, with the helpers above it working out the base and the
 * gain. The price plays no part here. Scores rest on the current levels, so they go stale as soon
 * as something is bought.
 */
#include "app/simulator/purchase_value.hpp"

#include "core/item_stages.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "songs/recording_time.hpp"

#include <limits>

namespace app::sim {
namespace {

// Ranks above every finite share; two purchases that both score this compare equal.
constexpr double kEverything = std::numeric_limits<double>::infinity();

// A gain on nothing is worth more than any share.
double share(double added, double base) {
    if (added <= 0) return 0;
    return base > 0 ? added / base : kEverything;
}

// The best song the band's stars allow, whatever it costs to record.
const core::SongConfig* bestSongFor(const core::Configuration& config, int stars) {
    const core::SongConfig* best = nullptr;
    // The last song that fits wins, so the order of the list decides which counts as best. Null
    // when the stars allow none.
    for (const core::SongConfig& song : config.songs)
        if (song.playersCost <= stars) best = &song;
    return best;
}

double fansPerSecond(const core::SongConfig* song, float instrumentBonus) {
    if (!song) return 0;
    const float seconds = game::RecordingSeconds(song->time, instrumentBonus);
    return seconds > 0 ? song->fans / static_cast<double>(seconds) : 0;
}

double decorationBonus(const core::Tuning& tuning, const std::vector<int>& levels) {
    double sum = 0;
    // Slots and saved levels are paired by index, and the shorter list ends the sum. A premium
    // item counts its value once, another item once per level: 0.5 at level 3 adds 1.5.
    for (std::size_t k = 0; k < tuning.decorationSlots.size() && k < levels.size(); ++k) {
        const core::DecorationSlot& slot = tuning.decorationSlots[k];
        if (levels[k] <= 0 || slot.itemLevelConfigs.empty()) continue;
        const double v = slot.itemLevelConfigs[0].value;
        sum += slot.premiumItem ? v : v * levels[k];
    }
    return sum;
}

const core::ItemListConfig& itemList(const core::Tuning& tuning, const Purchase& p) {
    const core::MemberItems& items = tuning.members.at(static_cast<std::size_t>(p.owner));
    return (p.kind == PurchaseKind::instrument ? items.instrum : items.style)
        .at(static_cast<std::size_t>(p.item));
}

} // namespace

double gainShare(GameView& view, const Purchase& p) {
    GameSession& session = view.session();
    const core::Tuning& tuning = session.tuning();
    const core::Configuration& config = tuning.config;
    const core::Services& s = session.services();
    ecs::World* world = session.world();
    if (!world) return 0;
    const float bonus = game::InstrumentBonus(*world);
    const int level = view.level(p);

    switch (p.kind) {
    case PurchaseKind::venue:
        return p.open ? kEverything : 0;
    case PurchaseKind::decoration: {
        const core::DecorationSlot& slot =
            tuning.decorationSlots.at(static_cast<std::size_t>(p.owner));
        // The income counts the decorations' values plus one.
        const double now = 1 + decorationBonus(tuning, s.progress.locationItemsLevels);
        // One more level adds the slot's value once, and an owned premium item adds nothing. With
        // 0.5 on a current factor of 2 the share is 0.25.
        const double added = slot.premiumItem && level > 0 ? 0 : slot.itemLevelConfigs.at(0).value;
        return share(added, now);
    }
    case PurchaseKind::style: {
        const core::ItemStages<core::ItemConfig> stages(itemList(tuning, p).itemConfigs,
                                                        config.itemViewChangeLevel);
        // An upgrade to level L adds the value of L's record times L.
        return share(stages.value(level + 1), s.progress.popularity);
    }
    case PurchaseKind::instrument: {
        const core::ItemStages<core::ItemConfig> stages(itemList(tuning, p).itemConfigs,
                                                        config.itemViewChangeLevel);
        const double added = stages.value(level + 1) - stages.value(level);
        const double left = 100 - bonus;
        if (added <= 0 || left <= 0) return 0;
        // Recording time is taken as proportional to 100 minus the bonus. With a bonus of 20 and
        // 16 added, 80 / 64 - 1 gives 0.25, a quarter more fans a second.
        return left > added ? left / (left - added) - 1 : kEverything;
    }
    case PurchaseKind::member: {
        const double now = fansPerSecond(bestSongFor(config, s.progress.songsLevel), bonus);
        // Only a song newly within reach makes a difference here: if the extra stars open none,
        // both rates are equal and the share is 0.
        const double hired =
            fansPerSecond(bestSongFor(config, s.progress.songsLevel + p.stars), bonus);
        return share(hired - now, now);
    }
    }
    return 0;
}

} // namespace app::sim
