#pragma once
// The recording duration as the player reads it.

#include <string>

namespace game {

// "m:ss"; from 61 minutes on "h:mm:ss" (a duration between 60 and 61 minutes still reads as
// minutes, e.g. "60:15").
std::string DurationText(float seconds);

} // namespace game
