#include "platform/json/json_positions.hpp"

#include <stdexcept>
#include <vector>

namespace platform {

namespace {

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
            failure = JsonSyntaxError{start, quoteText_ ? "number " + lastToken + " is out of range"
                                                        : "number out of range"};
            return false;
        }
        std::string_view what = message.substr(syntax);
        if (!quoteText_) what = what.substr(0, what.find("; last read"));
        failure = JsonSyntaxError{position == 0 ? 0 : position - 1, std::string(what)};
        return false;
    }

private:
    bool quoteText_;
};

} // namespace

std::optional<JsonSyntaxError> findJsonSyntaxError(std::string_view text, bool quoteText) {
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
        Pointer at;
        bool object;
        std::size_t count;
    };
    Cursor in(text);
    std::vector<Open> open; // containers entered and not yet closed, innermost last

    // Enters the next member or element of the innermost container and returns its pointer.
    auto nextChild = [&]() -> Pointer {
        Open& parent = open.back();
        if (!parent.object) return parent.at / parent.count;
        in.skipWhitespace();
        const TextPosition keyPosition = in.position();
        Pointer at = parent.at / in.readString();
        in.skipWhitespace();
        in.advance(); // ':'
        Entry& member = entries_[at.to_string()];
        if (member.key && !firstDuplicate_) firstDuplicate_ = at;
        member.key = keyPosition;
        return at;
    };

    Pointer at;
    for (;;) {
        in.skipWhitespace();
        entries_[at.to_string()].value = in.position();
        const char c = in.peek();
        if (c == '{' || c == '[') {
            if (open.size() == maxDepth) {
                tooDeep_ = in.position();
                return;
            }
            in.advance();
            open.push_back({at, c == '{', 0});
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

const JsonPositions::Entry& JsonPositions::entry(const Pointer& at) const {
    const auto found = entries_.find(at.to_string());
    if (found == entries_.end()) throw std::logic_error("no JSON value at " + at.to_string());
    return found->second;
}

TextPosition JsonPositions::value(const Pointer& at) const {
    return entry(at).value;
}

TextPosition JsonPositions::key(const Pointer& at) const {
    const Entry& found = entry(at);
    return found.key.value_or(found.value);
}

} // namespace platform
