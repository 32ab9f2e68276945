#include "economy/doubled_cash_sign.hpp"

#include "core/components.hpp"
#include "economy/play_menu.hpp"

namespace game {

void DoubledCashSign::update() {
    const bool on =
        menu && menu->world && !menu->world->filter<ecs::Inc<core::Timer<core::X2Data>>>().empty();
    if (on == shown_ && sign->activeSelf() == on) return;
    shown_ = on;
    sign->setActive(on);
    rate->color = on ? doubled : normal;
}

} // namespace game
