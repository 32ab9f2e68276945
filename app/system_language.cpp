/*
 * Picks the game's language from the environment: the LANGUAGE list entry by entry, then the first
 * locale variable that is set, and English when these give no match.
 */
#include "app/system_language.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace app {
namespace {

// "de_AT.UTF-8@euro" -> "de_AT", then "de", among those there are.
std::optional<std::string> match(std::string locale, const std::vector<std::string>& available) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Checked after the suffix is cut, so "C.UTF-8" also means English.
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    const auto there = [&](const std::string& code) {
        return std::find(available.begin(), available.end(), code) != available.end();
    };
    // The full code goes first, so "pt_BR" is preferred to plain "pt" where both exist.
    if (there(locale)) return locale;
    const std::string language = locale.substr(0, locale.find('_'));
    if (there(language)) return language;
    return std::nullopt;
}

} // namespace

std::string systemLanguage(const std::vector<std::string>& available,
                           const std::function<const char*(const char*)>& environment) {
    const auto value = [&](const char* name) {
        const char* v = environment(name);
        return std::string(v ? v : "");
    };
    const std::string list = value("LANGUAGE");
    for (std::size_t start = 0; start < list.size();) {
        // The last entry has no colon after it, so its end is clamped to the list's size and the
        // next start ends the loop.
        const std::size_t end = std::min(list.find(':', start), list.size());
        const std::string entry = list.substr(start, end - start);
        if (!entry.empty())
            if (const auto found = match(entry, available)) return *found;
        start = end + 1;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = value(name);
        if (locale.empty()) continue;
        // The first variable set decides, even without a match: LC_ALL=sv_SE with LANG=de_DE gives
        // English if there is no Swedish.
        return match(locale, available).value_or("en");
    }
    return "en";
}

std::string systemLanguage(const std::vector<std::string>& available) {
    return systemLanguage(available, [](const char* name) { return std::getenv(name); });
}

} // namespace app
