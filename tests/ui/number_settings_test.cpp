#include "band/player_button.hpp"
#include "core/components/common.hpp"
#include "core/services.hpp"
#include "tests/support/whole_game.hpp"
#include "ui/shop_menu.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using testing_support::WholeGame;

struct Shown {
    std::string caption, cash, lola; // the switch, the play screen's cash, a band price
};

Shown shown(WholeGame& g) {
    const auto* lola = g.ui().shopMenu->bandContent->child(3).get<game::PlayerButton>();
    return {app::findControl(g.session->scene(), "NumbersSwitch")
                ->find("Label")
                ->get<engine::Text>()
                ->text,
            app::findControl(g.session->scene(), "CashText")->get<engine::Text>()->text,
            lola->cash->text};
}

// Each press of the switch moves to the next style, and every number already on screen
// follows at once: the counters and the prices of rows built long before.
TEST(NumberSettings, EachStyleShowsAtOnceOnTheCountersAndTheRows) {
    WholeGame g;
    g.session->services().progress.cash = 1'234'567;
    g.press("AdsSettingsOpen");
    struct Step {
        const char* caption;
        const char* cash;
        const char* lola;
    } const steps[] = {
        {"🔢 Numbers: 1.50T", "1.23M", "2.63M"},
        {"🔢 Numbers: 1.50e12", "1.23e6", "2.63e6"},
        {"🔢 Numbers: 1500000.0M", "1.2M", "2.6M"},
    };
    for (const Step& step : steps) {
        g.press("NumbersSwitch");
        g.seconds(0.1);
        const Shown now = shown(g);
        EXPECT_EQ(now.caption, step.caption);
        EXPECT_EQ(now.cash, step.cash);
        EXPECT_EQ(now.lola, step.lola);
    }
}

} // namespace
