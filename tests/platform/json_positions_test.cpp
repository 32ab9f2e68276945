/*
 * Checks that JSON pointers, duplicate members and over-deep containers map back to 1-based line
 * and column positions in the source text. Columns count characters as written, not bytes or
 * decoded values, so most inputs mix in multi-byte text or escapes.
 */
#include "platform/json/json_positions.hpp"

#include <gtest/gtest.h>
#include <string>

namespace platform {
namespace {

TEST(TuningJsonPositions, FindsKeysAndValuesByPointer) {
    using Pointer = JsonPositions::Pointer;
    // The key is spelled with an escape but looked up as decoded "café"; its six source characters
    // still count as six columns, which puts the value at column 15.
    const std::string text = "\xEF\xBB\xBF{\"a/b\": [1, {\"x\": []}],\n"
                             " \"caf\\u00e9\": \"🎸\", \"n\": {\"k\": 2}}";
    const JsonPositions positions(text, 8);

    EXPECT_EQ(positions.value(Pointer("")), (TextPosition{1, 1})); // the mark takes no column
    EXPECT_EQ(positions.key(Pointer("/a~1b")), (TextPosition{1, 2}));
    EXPECT_EQ(positions.value(Pointer("/a~1b")), (TextPosition{1, 9}));
    EXPECT_EQ(positions.value(Pointer("/a~1b/0")), (TextPosition{1, 10}));
    EXPECT_EQ(positions.key(Pointer("/a~1b/1/x")), (TextPosition{1, 14}));
    EXPECT_EQ(positions.value(Pointer("/a~1b/1/x")), (TextPosition{1, 19}));
    EXPECT_EQ(positions.key(Pointer("/café")), (TextPosition{2, 2}));
    EXPECT_EQ(positions.value(Pointer("/café")), (TextPosition{2, 15}));
    EXPECT_EQ(positions.key(Pointer("/n")), (TextPosition{2, 20})); // after a 4-byte emoji
    EXPECT_EQ(positions.value(Pointer("/n/k")), (TextPosition{2, 31}));
    EXPECT_FALSE(positions.firstDuplicate());
}

TEST(TuningJsonPositions, ReportsTheFirstRepeatedMember) {
    // The inner "b" repeats before the outer "a" does, so /a/b wins, and its key position is the
    // second occurrence, column 24, not column 8.
    const JsonPositions positions(R"({"a": {"b": 1, "c": 2, "b": 3}, "a": 4})", 8);
    ASSERT_TRUE(positions.firstDuplicate());
    EXPECT_EQ(positions.firstDuplicate()->to_string(), "/a/b");
    EXPECT_EQ(positions.key(*positions.firstDuplicate()), (TextPosition{1, 24}));
}

TEST(TuningJsonPositions, StopsAtTheFirstContainerBeyondTheDepthLimit) {
    // Array, object, array makes depth 3, which the limit still admits; one more bracket, at
    // column 14, exceeds it.
    EXPECT_FALSE(JsonPositions("[[1], {\"a\": [2]}]", 3).tooDeep());
    EXPECT_EQ(JsonPositions("[[1], {\"a\": [[2]]}]", 3).tooDeep(), (TextPosition{1, 14}));
}

TEST(TuningJsonPositions, PositionAtCountsLinesAndCharacters) {
    const std::string_view text = "ab\n🎸c\n";
    EXPECT_EQ(positionAt(text, 0), (TextPosition{1, 1}));
    EXPECT_EQ(positionAt(text, 3), (TextPosition{2, 1}));
    EXPECT_EQ(positionAt(text, 7), (TextPosition{2, 2})); // "c", after 4 bytes of emoji
    // The end offset is valid, and after a final newline it falls on a new, empty line.
    EXPECT_EQ(positionAt(text, text.size()), (TextPosition{3, 1}));
}

} // namespace
} // namespace platform
