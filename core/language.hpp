#pragma once
// The player's language: every text the game shows goes through here. Messages are their
// English words; "{0}", "{1}" stand for the values given, in any order a language needs. The
// language's catalogue also says how it writes a decimal point and what it calls itself.
//
// Tools find the messages by these calls (scripts/messages): tr("..."), trn("...", "...", n),
// trc("context", "...") and words("...") for a fixed caption the scene builder translates.

#include "platform/catalog.hpp"

#include <fmt/format.h>
#include <string>
#include <vector>

namespace core {

// Marks fixed words for the catalogue; the builder translates them when it makes the text.
constexpr const char* words(const char* english) {
    return english;
}

class Language {
public:
    // English alone until a catalogue is given.
    Language() = default;
    explicit Language(platform::Catalog& catalog) : catalog_(&catalog) {}

    // "en" and the catalogue's languages, English first.
    std::vector<std::string> available() const;
    const std::string& code() const { return code_; }
    // One of available(); anything else is English.
    void use(const std::string& code);

    std::string tr(const std::string& message) const;
    std::string trc(const std::string& context, const std::string& message) const;
    std::string trn(const std::string& one, const std::string& many, long long n) const;
    // With the values in place of "{0}", "{1}"... A translation whose places do not fit its
    // values is not shown: the English words are.
    template <class... Values>
    std::string tr(const std::string& message, Values&&... values) const {
        return fill(tr(message), message, fmt::make_format_args(values...));
    }
    template <class... Values>
    std::string trn(const std::string& one, const std::string& many, long long n,
                    Values&&... values) const {
        return fill(trn(one, many, n), n == 1 ? one : many, fmt::make_format_args(values...));
    }

    // What the language calls itself ("Deutsch") and its decimal separator (",").
    std::string name() const;
    std::string decimalSeparator() const;

private:
    static std::string fill(const std::string& translated, const std::string& english,
                            fmt::format_args values);

    platform::Catalog* catalog_ = nullptr;
    std::string code_ = "en";
};

} // namespace core
