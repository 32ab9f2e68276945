/*
 * Answers questions about a running game by reading its progress, its entities and its on-screen
 * rows, without changing them. Answers are worked out anew at each call; only control lookups are
 * remembered between calls. The world may be null, and the queries that use it then report nothing
 * going on or nothing to buy. purchases() lists what is on sale with the name of the button that
 * buys it, which shown() and pressable() accept, and level() tells how far that same purchase has
 * got.
 */
#include "app/simulator/game_view.hpp"

#include "app/controls.hpp"
#include "band/player_button.hpp"
#include "band/player_item_button.hpp"
#include "band/player_set_node.hpp"
#include "core/components/band.hpp"
#include "core/components/economy.hpp"
#include "core/components/rewards.hpp"
#include "core/components/shop.hpp"
#include "core/components/songs.hpp"
#include "core/ecs_startup.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "economy/welcome_back_menu.hpp"
#include "locations/location_item_button.hpp"
#include "rewards/ads_handler.hpp"
#include "songs/recording_time.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace app::sim {

// The switch has no default, so a compiler can warn when a new kind is left out; "?" is reached
// only by a value outside the enum.
const char* kindName(PurchaseKind kind) {
    switch (kind) {
    case PurchaseKind::member:
        return "member";
    case PurchaseKind::instrument:
        return "instrument";
    case PurchaseKind::style:
        return "style";
    case PurchaseKind::decoration:
        return "decoration";
    case PurchaseKind::venue:
        return "venue";
    }
    return "?";
}

// The scene's clock belongs to one session, so the offset given to rebind() carries the total
// over: an offset of 3600 and a scene time of 12 give 3612.
double GameView::time() const {
    return offset_ + session_->scene().time().time;
}
double GameView::cash() const {
    return session_->services().progress.cash;
}
core::Count GameView::fans() const {
    return session_->services().progress.fans;
}
double GameView::cashBySec() const {
    return session_->services().progress.cashBySec;
}
int GameView::venue() const {
    return session_->services().progress.sceneNumber;
}
int GameView::tour() const {
    return session_->services().progress.tour.number;
}
int GameView::venueCount() const {
    return static_cast<int>(session_->tuning().config.levelsConfigs.size());
}
// An index outside the configured venues throws std::out_of_range; a negative one does too, as the
// cast makes it huge.
std::string GameView::venueName(int venue) const {
    return session_->tuning().config.levelsConfigs.at(static_cast<std::size_t>(venue)).levelName;
}

bool GameView::adShowing() const {
    return session_->adsService().view().showing;
}
bool GameView::rewardedReady() const {
    return session_->startup()._ads->isRewardedReady;
}

bool GameView::recording() const {
    ecs::World* world = session_->world();
    return world && world->filter<ecs::Inc<core::RecordData>>().count() > 0;
}

// Looks at the first recording entity only. The length comes from songSeconds() at each call, so
// it follows the current instrument bonus: a progress of 15 in a song of 60 seconds gives 0.25.
// The result is capped at 1, and a length of zero counts as done instead of being divided by.
float GameView::recordingDone() const {
    ecs::World* world = session_->world();
    if (!world) return 0;
    for (ecs::Entity e : world->each<ecs::Inc<core::RecordData>>()) {
        const core::RecordData& r = world->get<core::RecordData>(e);
        const float seconds = songSeconds(r.songLevel);
        return seconds > 0 ? std::min(r.progress / seconds, 1.0f) : 1.0f;
    }
    return 0;
}

// Unlike recordingDone(), this looks through the recording entities until one has its release flag
// set; a full progress alone is not enough.
bool GameView::recordingFinished() const {
    ecs::World* world = session_->world();
    if (!world) return false;
    for (ecs::Entity e : world->each<ecs::Inc<core::RecordData>>())
        if (world->get<core::RecordData>(e).isOnRelese) return true;
    return false;
}

// Judged by the page's continue button, whereas fansCounting() goes by a component in the world,
// so the two can differ.
bool GameView::resultsShown() const {
    return shown("ResultsContinue");
}

bool GameView::fansCounting() const {
    ecs::World* world = session_->world();
    return world && world->filter<ecs::Inc<core::ResultsPageData>>().count() > 0;
}

bool GameView::doubledCash() const {
    ecs::World* world = session_->world();
    return world && world->filter<ecs::Inc<core::Timer<core::X2Data>>>().count() > 0;
}

// An empty result means the panel is hidden; a panel that shows zero earnings still returns 0.
std::optional<float> GameView::awayEarnings() const {
    const game::WelcomeBackMenu& menu = *session_->mainScene().ui->welcomeBackMenu;
    if (!menu.IsShown()) return std::nullopt;
    return menu.earnings;
}

// The timer's presence is the cool-down, so readiness is its absence. With no world the answer is
// false, although no timer exists then either.
bool GameView::cashOfferReady() const {
    ecs::World* world = session_->world();
    return world && world->filter<ecs::Inc<core::Timer<core::CashAdsTag>>>().count() == 0;
}

// "Best" means the highest index, so the search runs from the end of the list and stops at the
// first song that passes both tests. If the songs need 0, 3 and 6 stars and the band has 5, index
// 2 is skipped and index 1 is taken, provided the cash covers it; otherwise index 0 is tried.
std::optional<int> GameView::bestSong() const {
    const core::Services& s = session_->services();
    const auto& songs = session_->tuning().config.songs;
    for (int i = static_cast<int>(songs.size()) - 1; i >= 0; --i) {
        const core::SongConfig& song = songs[static_cast<std::size_t>(i)];
        if (song.playersCost <= s.progress.songsLevel &&
            static_cast<float>(song.cost) <= s.progress.cash)
            return i;
    }
    return std::nullopt;
}

// Lists members first, then the items of hired members, decorations and the next venue. Entries
// that cannot be bought yet stay in the list with `open` or `affordable` false; things already
// bought or at their maximum are left out.
std::vector<Purchase> GameView::purchases() const {
    std::vector<Purchase> out;
    ecs::World* world = session_->world();
    if (!world) return out;
    const core::Services& s = session_->services();
    const core::Tuning& tuning = session_->tuning();

    // Premium members are not counted, so hiring one does not help to open the rows that ask for a
    // band of a certain size.
    const int hired = static_cast<int>(world
                                           ->filter<ecs::Inc<core::PlayerData, core::ActiveTag>,
                                                    ecs::Exc<core::PremiumPlayerTag>>()
                                           .count());
    for (ecs::Entity e : world->each<ecs::Inc<core::InvitesInteractData>>()) {
        const core::InvitesInteractData& row = world->get<core::InvitesInteractData>(e);
        const game::PlayerButton& b = *row.playerButton;
        if (b.purchased && b.purchased->activeSelf()) continue;
        Purchase p;
        p.kind = PurchaseKind::member;
        p.owner = static_cast<int>(b.playerType);
        p.label = tuning.config.players.at(static_cast<std::size_t>(p.owner)).playerName;
        p.price = row.cost;
        // The invitation takes the cash only when there is more than the price.
        p.open = row.isPremium || row.playersCost <= hired;
        // With a price of 100, cash of 100 is too little here and 101 is enough; the items,
        // decorations and venue below accept an equal amount.
        p.affordable = s.progress.cash > row.cost && p.open;
        p.stars = row.stars;
        p.member = b.object().name();
        // The same control name serves all the invitations, so `member` is what tells one from
        // another.
        p.control = "InvitePanelButton";
        out.push_back(p);
    }

    for (ecs::Entity e : world->each<ecs::Inc<core::PlayerData, core::ActiveTag>>()) {
        const core::PlayerData& member = world->get<core::PlayerData>(e);
        const std::string& name =
            tuning.config.players.at(static_cast<std::size_t>(member.playerType)).playerName;
        const auto rows = [&](const game::PlayerSetNode& node, PurchaseKind kind) {
            for (std::size_t i = 0; i < node.items.size(); ++i) {
                const game::PlayerItemButton& r = *node.items[i];
                if (!r.button->object().activeSelf()) continue; // at its maximum
                Purchase p;
                p.kind = kind;
                p.owner = static_cast<int>(member.playerType);
                // The index in the full list, kept even when earlier rows are skipped, because
                // level() uses it to look up the item's level in holdings().
                p.item = static_cast<int>(i);
                p.label = name + "'s " + r.itemNameText->text;
                p.price = r.cost;
                p.affordable = s.progress.cash >= r.cost;
                p.open = true;
                p.member = "Band" + std::string(core::name(member.playerType));
                p.control = r.button->object().name();
                out.push_back(p);
            }
        };
        if (world->has<core::InstrumButtonsData>(e))
            rows(*world->get<core::InstrumButtonsData>(e).itemButton, PurchaseKind::instrument);
        if (world->has<core::StyleButtonsData>(e))
            rows(*world->get<core::StyleButtonsData>(e).itemButton, PurchaseKind::style);
    }

    for (ecs::Entity e : world->each<ecs::Inc<core::ShopViewData>>()) {
        for (engine::Object* child :
             world->get<core::ShopViewData>(e).locationContent->children()) {
            // The content may hold children that are not item rows; these give null and are passed
            // over.
            const auto* row = child->get<game::LocationItemButton>();
            if (!row || row->locationId > s.progress.sceneNumber ||
                !row->button->object().activeSelf())
                continue; // a later venue's, or at its maximum
            Purchase p;
            p.kind = PurchaseKind::decoration;
            p.owner = row->_id;
            p.label = row->itemNameText->text;
            p.price = row->cost;
            p.affordable = s.progress.cash >= row->cost;
            p.open = true;
            p.control = row->button->object().name();
            out.push_back(p);
        }
    }

    // Only the venue directly after the current one is offered. Numbers start at 0: with 5 venues,
    // being at 4 makes `next` 5 and adds nothing.
    const int next = s.progress.sceneNumber + 1;
    if (next < venueCount()) {
        const core::LevelConfig& venue =
            tuning.config.levelsConfigs[static_cast<std::size_t>(next)];
        Purchase p;
        p.kind = PurchaseKind::venue;
        p.owner = next;
        p.label = venue.levelName;
        p.price = venue.cost;
        // Fans decide whether the venue is open, and cash counts only once it is.
        p.open = s.progress.fans >= venue.fansCost;
        p.affordable = s.progress.cash >= venue.cost && p.open;
        p.control = "NextLocationGo";
        out.push_back(p);
    }
    return out;
}

Holdings GameView::holdings() const {
    Holdings h;
    ecs::World* world = session_->world();
    if (!world) return h;
    // The lists are sized by the configured member kinds, so a kind with no entity still has a
    // slot, with no items in it. An unhired member that has an entity reads false but keeps its
    // item levels.
    const std::size_t kinds = session_->tuning().config.players.size();
    h.members.assign(kinds, false);
    h.instrument.assign(kinds, {});
    h.style.assign(kinds, {});
    for (ecs::Entity e : world->each<ecs::Inc<core::PlayerData>>()) {
        const core::PlayerData& member = world->get<core::PlayerData>(e);
        const auto k = static_cast<std::size_t>(member.playerType);
        h.members[k] = world->has<core::ActiveTag>(e);
        h.instrument[k] = member.instrumLevel;
        h.style[k] = member.styleLevel;
    }
    h.decoration = session_->services().progress.locationItemsLevels;
    h.venue = session_->services().progress.sceneNumber;
    return h;
}

// Takes a fresh snapshot at each call. For a venue the result is the current venue, not p.owner,
// so it reaches p.owner once the move is made. An owner or item outside the snapshot throws
// std::out_of_range, as does any kind but a venue when there is no world.
int GameView::level(const Purchase& p) const {
    const Holdings h = holdings();
    const auto owner = static_cast<std::size_t>(p.owner);
    const auto item = static_cast<std::size_t>(p.item);
    switch (p.kind) {
    case PurchaseKind::member:
        return h.members.at(owner) ? 1 : 0;
    case PurchaseKind::instrument:
        return h.instrument.at(owner).at(item);
    case PurchaseKind::style:
        return h.style.at(owner).at(item);
    case PurchaseKind::decoration:
        return h.decoration.at(owner);
    case PurchaseKind::venue:
        return h.venue;
    }
    return 0;
}

// Cash is left out of the choice of song, unlike in bestSong(), so merely spending or earning does
// not change the worth. The last song the stars allow wins, and song 0 stands in if none is
// allowed.
Worth GameView::worth() const {
    const core::Services& s = session_->services();
    const auto& songs = session_->tuning().config.songs;
    int best = 0;
    for (std::size_t i = 0; i < songs.size(); ++i)
        if (songs[i].playersCost <= s.progress.songsLevel) best = static_cast<int>(i);
    return {s.progress.cashBySec, s.SongFans(songs.at(static_cast<std::size_t>(best)).fans),
            songSeconds(best)};
}

float GameView::songSeconds(int song) const {
    // As the song list works it out.
    ecs::World* world = session_->world();
    const float time = session_->tuning().config.songs.at(static_cast<std::size_t>(song)).time;
    return game::RecordingSeconds(time, world ? game::InstrumentBonus(*world) : 0.0f);
}

// A remembered control is used again only while it is alive, not marked for destruction and still
// bears the name; otherwise the scene is searched. A failed search is stored as null, which never
// passes that test, so a control that appears later is still found. The object returned may be
// hidden.
engine::Object* GameView::find(const std::string& control) const {
    auto it = cache_.find(control);
    if (it != cache_.end()) {
        engine::Object* o = it->second.get();
        if (o && !o->markedForDestruction() && o->name() == control) return o;
    }
    engine::Object* found = findControl(session_->scene(), control);
    cache_[control] = found;
    return found;
}

// An object that is active itself still counts as hidden when one of its parents is inactive.
bool GameView::shown(const std::string& control) const {
    engine::Object* o = find(control);
    return o && o->activeInHierarchy();
}

bool GameView::pressable(const std::string& control) const {
    return pressRefusal(session_->scene(), find(control), control).empty();
}

} // namespace app::sim
