#pragma once
// The statistics page, reached from the settings panel: what the game has seen so far, all
// from saved values (time played, songs recorded, fans and cash earned in all and in this world
// tour, the tours finished, the best song, ads watched).

#include "platform/engine.hpp"

namespace core {
class Services;
}
namespace platform {
class SaveStore;
}

namespace game {

class StatsMenu : public engine::Component {
public:
    // One value text per line, in the order of the page.
    engine::Ref<engine::Text> played, songs, fans, tourFans, cash, tourCash, tours, bestSong, ads;
    const core::Services* services = nullptr; // set at the menus' set-up
    platform::SaveStore* store = nullptr;

    // The panel is the menu's first child.
    void Show();
    void Close();
};

} // namespace game
