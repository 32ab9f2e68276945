/*
 * Runs a table of second counts through DurationText: hours appear only from 3660 seconds, so 3605
 * still reads 60:05, and fractions are dropped, 3659.5 giving 60:59.
 */
#include "songs/duration_text.hpp"

#include <gtest/gtest.h>

namespace {

TEST(DurationText, MinutesUntilSixtyOneThenHours) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},     {9.99f, "0:09"},    {72, "1:12"},      {600, "10:00"},
        {3605, "60:05"}, {3659.5f, "60:59"}, {3660, "1:01:00"}, {7322, "2:02:02"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::DurationText(c.seconds), c.text) << c.seconds;
}

} // namespace
