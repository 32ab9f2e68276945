// The language a game starts in when the player chose none: the system's locale, as gettext
// programs read it.

#include "app/system_language.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

TEST(SystemLanguage, FollowsTheLocaleVariablesInGettextsOrder) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* language;
    };
    const Case cases[] = {
        {{}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "es_MX.UTF-8@cjk"}}, "es"},
        {{{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
        {{{"LANG", "pt_PT.UTF-8"}}, "en"}, // no catalogue for it, nor for "pt"
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "es"},
        {{{"LC_MESSAGES", "es_ES.UTF-8"}, {"LC_ALL", "de_AT.UTF-8"}}, "de"},
        // The first of LANGUAGE's list there is a catalogue for, before any locale.
        {{{"LANGUAGE", "fr:es:de"}, {"LANG", "de_DE.UTF-8"}}, "es"},
        {{{"LANGUAGE", "::fr"}, {"LANG", "de_DE.UTF-8"}}, "de"},
    };
    for (const Case& c : cases) {
        const std::string got =
            app::systemLanguage({"de", "es", "pt_BR"}, [&](const char* name) -> const char* {
                const auto found = c.environment.find(name);
                return found == c.environment.end() ? nullptr : found->second.c_str();
            });
        std::string shown;
        for (const auto& [name, value] : c.environment)
            shown += name + "=" + value + " ";
        EXPECT_EQ(got, c.language) << shown;
    }
}

} // namespace
