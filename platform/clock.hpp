#pragma once
// The wall clock: what time it is, in seconds since the Unix epoch. The game reads it to tell
// how long the player was away; the program decides where it comes from, so that tests and
// scripts can move it.

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

} // namespace platform
