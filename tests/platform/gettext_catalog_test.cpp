// The game's own catalogues through the C library: the languages found, plural forms by each
// catalogue's rule, and a lookup that keeps its language whatever the process's locale is.

#include "app/content_dir.hpp"
#include "platform/gettext/gettext_catalog.hpp"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kFans = "🎉 Your first fan! At {1} fans the band can move to a bigger venue.";
const std::string kManyFans =
    "🎉 Your first {0} fans! At {1} fans the band can move to a bigger venue.";

TEST(GettextCatalog, ReadsEachLanguageWithItsPluralsWhateverTheProcesssLocale) {
    platform::GettextCatalog catalogue(app::localeDir());
    EXPECT_EQ(catalogue.languages(), (std::vector<std::string>{"de", "es"}));
    struct Case {
        const char* language;
        const char* settings;
        const char* one;
        const char* many;
    } const cases[] = {
        {"de", "EINSTELLUNGEN", "🎉 Dein erster Fan!", "🎉 Deine ersten {0} Fans!"},
        {"es", "AJUSTES", "🎉 ¡Tu primer fan!", "🎉 ¡Tus primeros {0} fans!"},
        {"en", "SETTINGS", "🎉 Your first fan!", "🎉 Your first {0} fans!"},
        {"fr", "SETTINGS", "🎉 Your first fan!", "🎉 Your first {0} fans!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        catalogue.use(c.language);
        // A library that sets the process's locale does not change the catalogue's language.
        std::setlocale(LC_MESSAGES, "C");
        EXPECT_EQ(catalogue.text("", "SETTINGS"), c.settings);
        EXPECT_EQ(catalogue.plural(kFans, kManyFans, 1).rfind(c.one, 0), 0u);
        EXPECT_EQ(catalogue.plural(kFans, kManyFans, 5).rfind(c.many, 0), 0u);
        EXPECT_EQ(catalogue.plural(kFans, kManyFans, 0).rfind(c.many, 0), 0u);
    }
    catalogue.use("de");
    EXPECT_EQ(catalogue.text("decimal separator", "."), ",");
    EXPECT_EQ(catalogue.text("no such context", "SETTINGS"), "SETTINGS");
}

} // namespace
