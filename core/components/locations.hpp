#pragma once
// Venues, their decorations and the move to the next venue.

#include "core/components/common.hpp"

namespace core {

struct NextLocationButtonData : iData {
    bool IsActive = false;
};

struct LocItemsInteractData : iData {
    Ref<engine::Text> locationName; // the venue a locked item needs, beside a padlock
    ObjectRef steps;                // the "0/3" of the levels, whose line the padlock takes
    Ref<engine::Text> shortfall;    // how much cash is missing, in the item's venue
    ObjectRef cashBySec;
    int level = 0;
    ObjectRef holder;
    Ref<engine::Button> button;
    float cost = 0;
    int locationId = 0;
};

struct locationItemButtonsData : iData {
    int itemButton = 0;
};

struct UpdateLocItemsValuesTag : iData {};
struct NextLocationMenuTag : iData {};
struct ReadyLocationTag : iData {};
struct LoadLocationTag : iData {};
// World tours: the panel is open (refreshed every frame while it is), and the player set out.
struct WorldTourMenuTag : iData {};
struct WorldTourTag : iData {};

} // namespace core
