#pragma once
// The instrument / style tabs of the item page.

#include "platform/engine.hpp"

namespace game {

class ItemSwitcher : public engine::Component {
public:
    engine::Ref<engine::Object> StyleActive;
    engine::Ref<engine::Object> StyleNonActive;
    engine::Ref<engine::Object> InstrumActive;
    engine::Ref<engine::Object> InstrumNonActive;

    // The "Active" objects are the tabs that can be pressed, the "NonActive" ones mark the
    // tab that is open.
    void SwitchToStyle() { show(false); }
    void SwitchToInstrum() { show(true); }

private:
    void show(bool toInstrum) {
        StyleActive->setActive(toInstrum);
        StyleNonActive->setActive(!toInstrum);
        InstrumActive->setActive(!toInstrum);
        InstrumNonActive->setActive(toInstrum);
    }
};

} // namespace game
