#pragma once
// The game's texts in the player's language. Messages are keyed by their English words, so
// English needs no catalogue and a message missing from one reads in English.

#include <string>
#include <vector>

namespace platform {

class Catalog {
public:
    virtual ~Catalog() = default;
    // The languages with a catalogue ("de", "es", "pt_BR"), sorted; English is not among them.
    virtual std::vector<std::string> languages() const = 0;
    // Messages in `language` from now on: one of languages(), or "en".
    virtual void use(const std::string& language) = 0;
    // `context` tells apart messages with the same words; empty for none.
    virtual std::string text(const std::string& context, const std::string& message) const = 0;
    // The form for `n` in the language's plural rule.
    virtual std::string plural(const std::string& one, const std::string& many,
                               unsigned long n) const = 0;
};

// A language code as a catalogue may be named: two or three lower-case letters, then "_" and
// two upper-case letters or digits at most ("de", "pt_BR"). Nothing else reaches a path.
bool isLanguageCode(const std::string& code);

// English only: for tests and tools that show no other language.
class EnglishCatalog final : public Catalog {
public:
    std::vector<std::string> languages() const override { return {}; }
    void use(const std::string&) override {}
    std::string text(const std::string&, const std::string& message) const override {
        return message;
    }
    std::string plural(const std::string& one, const std::string& many,
                       unsigned long n) const override {
        return n == 1 ? one : many;
    }
};

} // namespace platform
