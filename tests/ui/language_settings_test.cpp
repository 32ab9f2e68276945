// The settings panel's language switch: every text already on screen follows at once (fixed
// captions, composed ones, names from the tuning, numbers of rows built long before).

#include "band/player_button.hpp"
#include "core/services.hpp"
#include "tests/support/whole_game.hpp"
#include "ui/shop_menu.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing_support::WholeGame;

std::string textOf(WholeGame& g, const std::string& control) {
    engine::Object* o = app::findControl(g.session->scene(), control);
    if (const auto* label = o->find("Label")) return label->get<engine::Text>()->text;
    return o->get<engine::Text>()->text;
}

TEST(LanguageSettings, EachLanguageShowsAtOnceOnEveryTextAndIsKept) {
    WholeGame g("de");
    g.session->services().progress.cash = 1'234'567;
    g.press("AdsSettingsOpen");
    g.seconds(0.1);
    const auto* lola = g.ui().shopMenu->bandContent->child(3).get<game::PlayerButton>();
    struct Step {
        const char* language;
        const char* caption;
        const char* numbers;
        const char* cash;
        const char* lola;
    } const steps[] = {
        {"de", "🌐 Sprache: Deutsch", "🔢 Zahlen: 1500000,0M", "1,2M", "2,6M"},
        {"es", "🌐 Idioma: Español", "🔢 Números: 1500000,0M", "1,2M", "2,6M"},
        {"en", "🌐 Language: English", "🔢 Numbers: 1500000.0M", "1.2M", "2.6M"},
        {"de", "🌐 Sprache: Deutsch", "🔢 Zahlen: 1500000,0M", "1,2M", "2,6M"},
    };
    bool first = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.language);
        if (!first) g.press("LanguageSwitch");
        first = false;
        g.seconds(0.1);
        EXPECT_EQ(g.session->services().language.code(), step.language);
        EXPECT_EQ(textOf(g, "LanguageSwitch"), step.caption);
        EXPECT_EQ(textOf(g, "NumbersSwitch"), step.numbers);
        EXPECT_EQ(textOf(g, "CashText"), step.cash);
        EXPECT_EQ(lola->cash->text, step.lola);
    }
}

// Every text a player can see now, in tree order.
std::vector<std::string> shownTexts(WholeGame& g) {
    std::vector<std::string> texts;
    for (engine::Object* o : g.session->scene().objects())
        if (const auto* t = o->get<engine::Text>(); t && o->activeInHierarchy())
            texts.push_back(o->name() + ": " + t->text);
    return texts;
}

// The texts two scenes show differently, as "switched | fresh".
std::vector<std::string> differences(const std::vector<std::string>& switched,
                                     const std::vector<std::string>& fresh) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < std::max(switched.size(), fresh.size()); ++i) {
        const std::string a = i < switched.size() ? switched[i] : "(none)";
        const std::string b = i < fresh.size() ? fresh[i] : "(none)";
        if (a != b) lines.push_back(a + " | " + b);
    }
    return lines;
}

// After a switch every page reads as in a game started in that language: the rows built
// before, the composed texts, the names from the tuning and the numbers' separator.
TEST(LanguageSettings, EveryPageAfterASwitchReadsAsInAGameStartedInThatLanguage) {
    const struct {
        const char* name;
        std::vector<const char*> presses;
    } pages[] = {
        {"play screen", {}},
        {"band page", {"ShopBandButton"}},
        {"member upgrades", {"ShopBandButton", "MemberPanelButton"}},
        {"decorations", {"ShopDecorButton"}},
        {"song list", {"RecordButton"}},
        {"next venue", {"LocationButton"}},
        {"statistics", {"AdsSettingsOpen", "StatsOpen"}},
    };
    for (const char* language : {"es", "en"}) {
        for (const auto& page : pages) {
            SCOPED_TRACE(std::string(language) + ", " + page.name);
            WholeGame switched("de");
            WholeGame fresh(language);
            for (WholeGame* g : {&switched, &fresh})
                // Rows for sale, short of cash and locked.
                g->session->services().progress.cash = 700;
            switched.press("AdsSettingsOpen");
            while (switched.session->services().language.code() != language)
                switched.press("LanguageSwitch");
            switched.press("AdsSettingsClose");
            for (WholeGame* g : {&switched, &fresh}) {
                for (const char* control : page.presses)
                    g->press(control);
                g->seconds(0.5);
            }
            EXPECT_EQ(differences(shownTexts(switched), shownTexts(fresh)),
                      std::vector<std::string>{});
        }
    }
}

// The captions of the settings panel's switches, as they first stand and then turned over.
std::vector<std::string> switchCaptions(const std::string& language) {
    const char* const switches[] = {"SoundSwitch",  "MusicSwitch",   "TextSizeSwitch",
                                    "MotionSwitch", "AdsPartSwitch", "AdsOtherSwitch"};
    WholeGame g(language);
    g.press("AdsSettingsOpen");
    std::vector<std::string> captions;
    for (int turn = 0; turn < 2; ++turn) {
        for (const char* control : switches)
            captions.push_back(std::string(control) + ": " + textOf(g, control));
        for (const char* control : switches)
            g.press(control);
        g.seconds(0.1);
    }
    return captions;
}

// Each switch reads in the language whichever way it stands: a caption the catalogues miss
// shows the English one.
TEST(LanguageSettings, EverySwitchReadsInTheLanguageBothWays) {
    const std::vector<std::string> english = switchCaptions("en");
    for (const char* language : {"es", "de"}) {
        const std::vector<std::string> translated = switchCaptions(language);
        ASSERT_EQ(translated.size(), english.size());
        for (std::size_t i = 0; i < english.size(); ++i)
            EXPECT_NE(translated[i], english[i]) << language;
    }
}

} // namespace
