#include "platform/json/json_positions.hpp"

#include "platform/printable.hpp"

#include <set>
#include <span>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

// A syntax error quotes this much of the text it stopped at.
constexpr std::size_t kMostShown = 160;

class SyntaxCheck : public nlohmann::json::json_sax_t {
public:
    using Json = nlohmann::json;
    explicit SyntaxCheck(bool quoteText) : quoteText_(quoteText) {}
    std::optional<JsonSyntaxError> failure;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(Json::number_integer_t) override { return true; }
    bool number_unsigned(Json::number_unsigned_t) override { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) override { return true; }
    bool string(Json::string_t&) override { return true; }
    bool binary(Json::binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(Json::string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }

    // `position` counts the bytes read, the offending one included.
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const Json::exception& error) override {
        const std::string_view message = error.what();
        const std::size_t syntax = message.find("syntax error");
        if (syntax == std::string_view::npos) {
            // A number too large: point at its first digit.
            const std::size_t start = position - std::min(position, lastToken.size());
            failure = JsonSyntaxError{
                start, quoteText_ ? "number " + printable(lastToken, kQuotedCharacters) +
                                        " is out of range"
                                  : "number out of range"};
            return false;
        }
        std::string_view what = message.substr(syntax);
        if (!quoteText_) what = what.substr(0, what.find("; last read"));
        // The text last read may hold control characters or a long run of anything.
        failure = JsonSyntaxError{position == 0 ? 0 : position - 1, printable(what, kMostShown)};
        return false;
    }

private:
    bool quoteText_;
};

} // namespace

std::optional<JsonSyntaxError> findJsonSyntaxError(std::string_view text, bool quoteText) {
    // The parser would stop at a NUL as at the end of the text and take what came before.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        return JsonSyntaxError{nul, "a NUL byte, which no text file holds"};
    SyntaxCheck check(quoteText);
    nlohmann::json::sax_parse(text, &check);
    return check.failure;
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Walks a text byte by byte and knows the line and column of the byte it is at.
class Cursor {
public:
    explicit Cursor(std::string_view text)
        : text_(text), offset_(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0) {}

    bool atEnd() const { return offset_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[offset_]; }
    std::size_t offset() const { return offset_; }
    TextPosition position() const { return position_; }

    void advance() {
        const char c = text_[offset_++];
        if (c == '\n') {
            ++position_.line;
            position_.column = 1;
        } else if (!isContinuationByte(c)) {
            ++position_.column;
        }
    }

    void skipWhitespace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            advance();
    }

    void skipString() {
        advance(); // opening quote
        while (!atEnd()) {
            const char c = peek();
            advance();
            if (c == '\\')
                advance();
            else if (c == '"')
                return;
        }
    }

    // A string, number or literal.
    void skipScalar() {
        if (peek() == '"') {
            skipString();
            return;
        }
        while (!atEnd() && std::string_view(",]} \t\r\n").find(peek()) == std::string_view::npos)
            advance();
    }

    std::string readString() {
        const std::size_t start = offset_;
        skipString();
        const std::string_view token = text_.substr(start, offset_ - start);
        if (token.find('\\') == std::string_view::npos)
            return std::string(token.substr(1, token.size() - 2));
        return nlohmann::json::parse(token).get<std::string>();
    }

private:
    std::string_view text_;
    std::size_t offset_;
    TextPosition position_;
};

} // namespace

TextPosition positionAt(std::string_view text, std::size_t offset) {
    Cursor cursor(text);
    while (!cursor.atEnd() && cursor.offset() < offset)
        cursor.advance();
    return cursor.position();
}

JsonPositions::JsonPositions(std::string_view text, std::size_t maxDepth) {
    struct Open {
        std::size_t entry;
        bool object;
        std::size_t count;
        std::set<std::string, std::less<>> names; // of an object's members so far
    };
    Cursor in(text);
    std::vector<Open> open; // containers entered and not yet closed, innermost last

    // Enters the next member or element of the innermost container; answers its entry.
    auto nextChild = [&]() -> std::size_t {
        Open& parent = open.back();
        Entry child{parent.entry, {}, parent.count, std::nullopt, {}};
        if (parent.object) {
            in.skipWhitespace();
            child.key = in.position();
            child.name = in.readString();
            in.skipWhitespace();
            in.advance(); // ':'
            if (!parent.names.insert(child.name).second && !firstDuplicate_)
                firstDuplicate_ = pointerTo(parent.entry) / child.name;
        }
        entries_.push_back(std::move(child));
        return entries_.size() - 1;
    };

    entries_.push_back({});
    std::size_t at = 0;
    for (;;) {
        in.skipWhitespace();
        entries_[at].value = in.position();
        const char c = in.peek();
        if (c == '{' || c == '[') {
            if (open.size() == maxDepth) {
                tooDeep_ = in.position();
                return;
            }
            in.advance();
            open.push_back({at, c == '{', 0, {}});
            in.skipWhitespace();
            if (in.peek() != '}' && in.peek() != ']') {
                at = nextChild();
                continue;
            }
            in.advance();
            open.pop_back();
        } else {
            in.skipScalar();
        }
        // A value is complete: close what ends here, then go on with the next sibling.
        for (;;) {
            if (open.empty()) return;
            in.skipWhitespace();
            const bool more = in.peek() == ',';
            in.advance();
            if (more) {
                ++open.back().count;
                at = nextChild();
                break;
            }
            open.pop_back();
        }
    }
}

// Looked up only to word an error, so walking the entries is quick enough. Where an object
// repeats a name, the last member that leads to the whole pointer is taken.
std::optional<std::size_t> JsonPositions::find(std::size_t from,
                                               std::span<const std::string> tokens) const {
    if (tokens.empty()) return from;
    std::optional<std::size_t> found;
    for (std::size_t i = from + 1; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.parent != from) continue;
        if (e.key ? e.name != tokens.front() : std::to_string(e.index) != tokens.front()) continue;
        if (const auto end = find(i, tokens.subspan(1))) found = end;
    }
    return found;
}

const JsonPositions::Entry& JsonPositions::entry(const Pointer& at) const {
    std::vector<std::string> tokens;
    for (Pointer rest = at; !rest.empty(); rest.pop_back())
        tokens.insert(tokens.begin(), rest.back());
    const auto found = find(0, tokens);
    if (!found) throw std::logic_error("no JSON value at " + at.to_string());
    return entries_[*found];
}

JsonPositions::Pointer JsonPositions::pointerTo(std::size_t entry) const {
    if (entry == 0) return Pointer();
    const Entry& e = entries_[entry];
    return pointerTo(e.parent) / (e.key ? e.name : std::to_string(e.index));
}

TextPosition JsonPositions::value(const Pointer& at) const {
    return entry(at).value;
}

TextPosition JsonPositions::key(const Pointer& at) const {
    const Entry& found = entry(at);
    return found.key.value_or(found.value);
}

} // namespace platform
