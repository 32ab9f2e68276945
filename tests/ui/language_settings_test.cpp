// The settings panel's language switch: every text already on screen follows at once (fixed
// captions, composed ones, numbers of rows built long before), and the choice is kept.

#include "band/player_button.hpp"
#include "core/services.hpp"
#include "tests/support/whole_game.hpp"
#include "ui/shop_menu.hpp"

#include <gtest/gtest.h>
#include <string>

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
        {"de", "🌐 Sprache: Deutsch", "🔢 Zahlen: 1500000,0M", "1,2M", "1,8M"},
        {"es", "🌐 Idioma: Español", "🔢 Números: 1500000,0M", "1,2M", "1,8M"},
        {"en", "🌐 Language: English", "🔢 Numbers: 1500000.0M", "1.2M", "1.8M"},
        {"de", "🌐 Sprache: Deutsch", "🔢 Zahlen: 1500000,0M", "1,2M", "1,8M"},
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

} // namespace
