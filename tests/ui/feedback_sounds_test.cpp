// The feedback sounds in the whole game: each moment a player should hear asks for its clip on
// the sound-effect source, over whatever else plays.

#include "app/controls.hpp"
#include "core/ecs_startup.hpp"
#include "core/ui_objects.hpp"
#include "economy/play_menu.hpp"
#include "rewards/cash_ads_menu.hpp"
#include "tests/support/whole_game.hpp"
#include "ui/audio_handler.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SoundGame : testing_support::WholeGame {
    // Whatever the game asked for while it was loading is taken and dropped here, so the first
    // heard() in a test returns only what the test's own actions caused.
    SoundGame() { heard(); }
    // The effects asked for since the last look.
    std::vector<std::string> heard() {
        return session->startup().gameData().sound->soundsSorce->takeOneShots();
    }
};

TEST(FeedbackSounds, EachMomentAsksForItsOwnClip) {
    struct Case {
        const char* name;
        std::function<void(SoundGame&)> act;
        const char* clip;
    };
    const Case cases[] = {
        {"hiring a member",
         [](SoundGame& g) {
             // Cash is set directly, before the shop opens, so the invitation can be paid for.
             g.session->services().progress.cash = 1000;
             g.press("ShopBandButton");
             g.press("BandPianoPlayer");
             g.press("InvitePanelButton");
         },
         "buy"},
        {"upgrading an instrument",
         [](SoundGame& g) {
             // No cash is set in this case, so it depends on the amount a WholeGame starts with
             // covering the first upgrade.
             g.press("ShopBandButton");
             g.press("MemberPanelButton");
             g.press("InstrumUpgrade0_0");
         },
         "buy"},
        {"a decoration",
         [](SoundGame& g) {
             g.press("ShopDecorButton");
             g.press("DecorUpgrade0");
         },
         "buy"},
        {"doubled cash", [](SoundGame& g) { g.ui().playMenu->CashX2(); }, "cash_x2"},
        {"the cash offer paying", [](SoundGame& g) { g.ui().cashAdsMenu->Add(); }, "free_cash"},
        {"moving on",
         [](SoundGame& g) {
             g.session->services().progress.cash = 1e6f;
             g.session->services().progress.fans = 5000;
             g.press("LocationButton");
             g.press("NextLocationGo");
         },
         "venue_move"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three cases expect the same "buy" clip, so each gets its own game: a clip left over from
        // one could otherwise satisfy the next.
        SoundGame g;
        c.act(g);
        g.seconds(0.1);
        const std::vector<std::string> heard = g.heard();
        // Only presence is asked for, so other effects heard in the same moment do not fail the
        // case.
        EXPECT_NE(std::find(heard.begin(), heard.end(), c.clip), heard.end());
    }
}

// Every control a press reaches on each page clicks once, the rows built after the game has
// loaded (items, decorations, songs) as much as the buttons the scene starts with.
TEST(FeedbackSounds, EveryPressableControlClicksOnce) {
    // Each entry is the chain of presses leading from the play screen to a page; the empty one is
    // the play screen itself.
    const std::vector<std::vector<std::string>> pages = {
        {},
        {"ShopBandButton"},
        {"ShopBandButton", "BandPianoPlayer"},
        {"ShopBandButton", "MemberPanelButton"},
        {"ShopBandButton", "MemberPanelButton", "ShopStyleTab"},
        {"ShopDecorButton"},
        {"RecordButton"},
    };
    // Clicks are looked for on audioSorce, not on the soundsSorce that heard() reads. Taking the
    // list empties it, so each call counts only the clicks since the one before.
    const auto clicks = [](SoundGame& g) {
        const auto shots = g.session->startup().gameData().sound->audioSorce->takeOneShots();
        return std::count(shots.begin(), shots.end(), g.tuning.config.clickSound);
    };
    const auto open = [](SoundGame& g, const std::vector<std::string>& path) {
        g.session->services().progress.cash = 1e12f;
        for (const std::string& name : path)
            g.press(name);
        g.seconds(0.1);
    };
    for (const auto& path : pages) {
        // This game only lists the controls. Each press then gets a fresh game, since pressing one
        // control may close the page or change what the others allow.
        SoundGame page;
        open(page, path);
        std::vector<std::string> controls;
        for (engine::Object* o : page.session->scene().objects())
            if (o->get<engine::Button>() &&
                app::pressRefusal(page.session->scene(), o, o->name()).empty())
                controls.push_back(o->name());
        // Without this a page offering no controls would pass with nothing checked.
        ASSERT_FALSE(controls.empty());
        for (const std::string& name : controls) {
            SCOPED_TRACE((path.empty() ? "play screen" : path.back()) + " > " + name);
            SoundGame g;
            open(g, path);
            // Drops the clicks made while opening the page: after a path of two presses the count
            // below would otherwise be 3, not 1.
            clicks(g);
            g.press(name);
            EXPECT_EQ(clicks(g), 1);
        }
    }
}

} // namespace
