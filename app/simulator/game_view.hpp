#pragma once
// What a simulated player sees of the game: progress, which screen is up, what can be bought
// and at what price, the offers on screen. Reads the session only; every change to the game
// goes through pressed controls (see Pilot).

#include "app/game_session.hpp"
#include "core/bounded.hpp"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace app::sim {

enum class PurchaseKind { member, instrument, style, decoration, venue };
const char* kindName(PurchaseKind kind);

// One thing the player can still buy.
struct Purchase {
    PurchaseKind kind = PurchaseKind::member;
    std::string label; // "Mia", "Rory's Electric Guitar", "Corner Bar"
    float price = 0;
    bool affordable = false;
    bool open = false;   // only cash is missing, if anything
    std::string control; // the button that buys it
    std::string member;  // the member's band entry, for members and their items
    int owner = 0;       // member kind, or the decoration slot
    int item = 0;        // the item of the member
    int stars = 0;       // a member's: the song levels hiring it adds
};

// What a purchase can change: the income, the fans a song brings and how long it records
// (of the best song the band's stars allow).
struct Worth {
    double income = 0;
    double songFans = 0;
    float recordingSeconds = 0;
    bool operator==(const Worth&) const = default;
};

// Levels of everything that has them, to tell milestones from one moment to the next.
struct Holdings {
    std::vector<bool> members;                // by member kind
    std::vector<std::vector<int>> instrument; // [member kind][item]
    std::vector<std::vector<int>> style;
    std::vector<int> decoration; // by slot
    int venue = 0;
};

class GameView {
public:
    explicit GameView(GameSession& session) : session_(&session) {}
    // After a restart: the same view on the new session, whose clock starts `offset`
    // seconds into the simulation.
    void rebind(GameSession& session, double offset) {
        session_ = &session;
        offset_ = offset;
        cache_.clear();
    }

    GameSession& session() const { return *session_; }
    // Seconds since the simulation began, time away included.
    double time() const;
    double cash() const;
    core::Count fans() const;
    double cashBySec() const;
    int venue() const;
    int venueCount() const;
    // The world tour under way, 1 for the first.
    int tour() const;
    std::string venueName(int venue) const;

    // A test ad covers the screen.
    bool adShowing() const;
    bool rewardedReady() const;
    bool recording() const;
    // The share of the song recorded so far, 0 when none records.
    float recordingDone() const;
    // The recording is done and waits for its release.
    bool recordingFinished() const;
    // The results page is up; `fansCounting` while its fans still count up.
    bool resultsShown() const;
    bool fansCounting() const;
    bool doubledCash() const;
    // What the welcome-back panel offers while it shows.
    std::optional<float> awayEarnings() const;
    // The cash offer is not cooling down.
    bool cashOfferReady() const;

    // The best song the band can record now (stars and cash), if any.
    std::optional<int> bestSong() const;
    // Everything not yet bought that the player could buy now or later at this venue.
    std::vector<Purchase> purchases() const;
    Holdings holdings() const;
    // The current level of what `p` buys (hired 0/1, item level, venue number).
    int level(const Purchase& p) const;
    Worth worth() const;
    // The recording time of a song now, and at the band's base (no instrument bonus).
    float songSeconds(int song) const;

    // Shown, interactable and not covered: a press would land.
    bool pressable(const std::string& control) const;
    bool shown(const std::string& control) const;
    engine::Object* find(const std::string& control) const;

private:
    GameSession* session_;
    double offset_ = 0;
    // Controls by name; looked up again when one has gone.
    mutable std::unordered_map<std::string, engine::Ref<engine::Object>> cache_;
};

} // namespace app::sim
