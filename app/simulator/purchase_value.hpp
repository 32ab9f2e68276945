#pragma once
// What a purchase would bring, as a share of what the band has now: a decoration of its
// income, an instrument, a style or a member of the fans a second of recording brings (a
// member counting the better songs it opens). The saving player ranks purchases by it.

#include "app/simulator/game_view.hpp"

namespace app::sim {

// 0.25: a quarter more. A venue whose fans are met counts as more than anything else.
double gainShare(GameView& view, const Purchase& p);

} // namespace app::sim
