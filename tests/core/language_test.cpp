// The player's language over a catalogue: values go into their places in the order the
// translation puts them, plural forms come from the catalogue, and a translation whose places
// do not fit its values shows the English words instead of failing.

#include "core/language.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

class Catalogue final : public platform::Catalog {
public:
    std::map<std::string, std::string> texts;
    std::vector<std::string> languages() const override { return {"xx"}; }
    void use(const std::string&) override {}
    std::string text(const std::string& context, const std::string& message) const override {
        const auto found = texts.find(context.empty() ? message : context + "|" + message);
        return found == texts.end() ? message : found->second;
    }
    std::string plural(const std::string& one, const std::string&, unsigned long n) const override {
        return text("", one) + (n == 1 ? "" : " (many)");
    }
};

TEST(Language, PutsValuesInTheTranslationsPlacesAndFallsBackOnABrokenOne) {
    Catalogue catalogue;
    catalogue.texts = {{"{0} of {1}", "{1} hat {0}"},
                       {"{0} broken", "{0} kaputt {3}"},
                       {"{0} fan", "{0} Fan"},
                       {"decimal separator|.", ","}};
    core::Language language(catalogue);
    language.use("xx");
    EXPECT_EQ(language.code(), "xx");
    EXPECT_EQ(language.tr("{0} of {1}", 3, "Lola"), "Lola hat 3");
    EXPECT_EQ(language.tr("{0} broken", 3), "3 broken");
    EXPECT_EQ(language.trn("{0} fan", "{0} fans", 1, 1), "1 Fan");
    EXPECT_EQ(language.trn("{0} fan", "{0} fans", 2, 2), "2 Fan (many)");
    EXPECT_EQ(language.decimalSeparator(), ",");
    language.use("zz");
    EXPECT_EQ(language.code(), "en") << "a language without a catalogue is English";

    const core::Language english;
    EXPECT_EQ(english.trn("{0} fan", "{0} fans", 1, 1), "1 fan");
    EXPECT_EQ(english.trn("{0} fan", "{0} fans", 0, 0), "0 fans");
    EXPECT_EQ(english.decimalSeparator(), ".");
}

} // namespace
