#pragma once
// One running game: the scene with its menus and stage, the progress store and the entry
// object. A restart is a new session on the same save store.

#include "core/services.hpp"
#include "core/tuning.hpp"
#include "platform/analytics.hpp"
#include "platform/catalog.hpp"
#include "platform/clock.hpp"
#include "platform/engine.hpp"
#include "platform/preferences.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "platform/test_ads/test_ads_service.hpp"
#include "rewards/ads_settings.hpp"
#include "scene/main_scene.hpp"

#include <cstdint>
#include <memory>

namespace core {
class EcsStartup;
}
namespace ecs {
class World;
}

namespace app {

struct SessionServices {
    platform::SqliteSaveStore& store;
    platform::Analytics& analytics;
    // The ad service's ids and keys, and how its test ads behave (the seed is the session's).
    game::AdsSettings adsSettings = {};
    platform::TestAdsOptions testAds = {};
    // The player's sound and music switches; null: kept in memory for the session only.
    platform::PreferencesStore* preferences = nullptr;
    // The wall clock, for earnings while away; null: the game keeps no time and pays none.
    const platform::Clock* clock = nullptr;
    // The catalogues of the languages; null: English only.
    platform::Catalog* catalog = nullptr;
    // The language of the system's locale, where the preferences name none.
    std::string systemLanguage = "en";
    // A language that wins over the preferences (the command line's); empty: none.
    std::string language = {};
};

class GameSession {
public:
    GameSession(const core::Tuning& tuning, SessionServices services, std::uint32_t seed);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    // One frame of the engine with this much unscaled time; the ad service's clock follows.
    // It begins once the last frame's step is on the disk and hands its saves to the writer.
    void frame(float deltaTime);
    // While nobody can see the window, the ad service's clock stands still as long as an ad is
    // shown: its watch time, and so its reward, is for an ad seen.
    void pauseShownAd(bool paused) { shownAdPaused_ = paused; }
    // Everything saved is on the disk when this returns (the window went to the background).
    void flushSaves() { store_.flush(); }
    // Shuts the game down as at exit: the groups and the world are destroyed. When the player
    // set out on a world tour, the tour's start is then written into the store.
    void shutdown();
    // The game asks to be started again from its save (the player set out on a world tour):
    // whoever plays the frames shuts this session down and makes a new one on the same store.
    bool restartDue() const { return services_.progress.tour.setOut; }

    engine::Scene& scene() { return scene_; }
    core::Services& services() { return services_; }
    core::Tuning& tuning() { return tuning_; }
    const game::MainScene& mainScene() const { return main_; }
    core::EcsStartup& startup() { return *main_.startup; }
    // The world exists from the first frame on.
    ecs::World* world();
    platform::TestAdsService& adsService() { return *ads_; }

private:
    // First: it outlives the adapter, which removes its callbacks when the scene goes.
    std::unique_ptr<platform::TestAdsService> ads_;
    platform::SqliteSaveStore& store_;
    core::Tuning tuning_; // the session's own copy: the scene builder binds templates into it
    engine::Scene scene_;
    core::Services services_;
    platform::MemoryPreferences ownPreferences_;
    game::MainScene main_;
    bool shutDown_ = false;
    bool shownAdPaused_ = false;
};

} // namespace app
