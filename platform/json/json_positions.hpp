#pragma once
// Where each value of a JSON text starts, so that errors found after parsing can name a line
// and column. The parser we use keeps no positions in the values it builds.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// 1-based; columns count characters (UTF-8 code points), not bytes.
struct TextPosition {
    int line = 1;
    int column = 1;
    bool operator==(const TextPosition&) const = default;
};

// The position of the byte at `offset` (an offset at the end names the place after the last
// character). A leading byte order mark takes no column.
TextPosition positionAt(std::string_view text, std::size_t offset);

// The first syntax error of a JSON text (or a number too large for any type), from the
// parser's own check so that it comes with its byte offset.
struct JsonSyntaxError {
    std::size_t offset = 0; // 0-based byte of the offending token
    std::string what;
};
// With `quoteText` false the message never repeats the text the parser stopped at, which may
// be a secret.
std::optional<JsonSyntaxError> findJsonSyntaxError(std::string_view text, bool quoteText);

class JsonPositions {
public:
    using Pointer = nlohmann::json::json_pointer;

    static constexpr std::size_t kDefaultMaxDepth = 64;

    // `text` must be well-formed JSON (parse it first); positions are copied out of it. The
    // index stops at the first array or object nested deeper than `maxDepth`. It takes memory
    // and time in proportion to the text, whatever its nesting or the length of its names.
    explicit JsonPositions(std::string_view text, std::size_t maxDepth = kDefaultMaxDepth);

    // Start of the value at `at`; the root is "".
    TextPosition value(const Pointer& at) const;
    // Start of the member's name for an object member; the value's start otherwise.
    TextPosition key(const Pointer& at) const;
    // The first member whose name repeats an earlier one of the same object, if any.
    const std::optional<Pointer>& firstDuplicate() const { return firstDuplicate_; }
    // Where the first array or object deeper than `maxDepth` starts, if any.
    const std::optional<TextPosition>& tooDeep() const { return tooDeep_; }

private:
    // One value of the text, in the order of the text; its parent comes before it.
    struct Entry {
        std::size_t parent = 0;
        std::string name;      // an object member's name
        std::size_t index = 0; // an array element's place, or a member's
        std::optional<TextPosition> key;
        TextPosition value;
    };
    const Entry& entry(const Pointer& at) const;
    std::optional<std::size_t> find(std::size_t from, std::span<const std::string> tokens) const;
    Pointer pointerTo(std::size_t entry) const;

    std::vector<Entry> entries_; // the root first
    std::optional<Pointer> firstDuplicate_;
    std::optional<TextPosition> tooDeep_;
};

} // namespace platform
