/*
 * Checks when the rows of the shop and of the song list can be pressed, and what they show when
 * they can't. A test opens a page, adds rows to it, sets cash, venue, song level or hired members,
 * and calls pass(), which posts one request and runs the system once. The row's button, holder and
 * labels, or the band member's state, then tell the result. Rows keep their state between passes,
 * so the order of steps within a test matters.
 */
#include "band/player_button.hpp"
#include "core/components/band.hpp"
#include "core/components/economy.hpp"
#include "core/components/locations.hpp"
#include "core/components/shop.hpp"
#include "core/components/songs.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "tests/support/small_game.hpp"
#include "ui/update_buttons_system.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using core::PlayerButtonState;
using engine::Object;

// The shop's pages and the song list with their rows, and one availability pass on request.
struct Availability : ::testing::Test, testing_support::SmallGame {
    core::Configuration& config = tuning.config;
    ecs::Systems& systems = updateSystems;

    // The pages are made by page() in declaration order: the style page takes the item page as its
    // parent and so must come after it.
    Object& bandPage = page("band");
    Object& itemPage = page("items");
    Object& stylePage = page("style", &itemPage);
    Object& locationPage = page("location");
    Object& popUp = page("songs");

    Availability() {
        // Three venues, so that index 2 exists; the location test locks its item to that one and
        // expects its name in the label.
        config.levelsConfigs.resize(3);
        config.levelsConfigs[2].levelName = "Music Club";
        auto& shop = world.add<core::ShopViewData>(world.newEntity());
        shop.bandPage = &bandPage;
        shop.itemPage = &itemPage;
        shop.stylePage = &stylePage;
        shop.locationPage = &locationPage;
        world.add<core::RecordViewData>(world.newEntity()).popUp = &popUp;
        systems.add<game::UpdateButtonsSystem>();
    }

    Object& page(const char* name, Object* parent = nullptr) {
        Object& o = scene.create(name, parent);
        o.setActive(false);
        return o;
    }

    // Adds a row component on an entity of its own, with its holder and button on the given page.
    // Tests hold on to the returned reference while they add more entities and run passes, so they
    // rely on the component staying at its address.
    template <class Row> Row& row(Object& pageObject) {
        const ecs::Entity e = world.newEntity();
        Row& r = world.add<Row>(e);
        r.holder = &scene.create("holder", &pageObject);
        r.button = &scene.create("button", &pageObject).add<engine::Button>();
        return r;
    }

    // The system removes the request it has served, so every pass has to post a new one.
    void pass() {
        world.add<core::UpdateButtonsTag>(world.newEntity());
        systems.run();
    }

    // A hired member is an active player entity; the extra tag is all that sets a premium one
    // apart.
    void hire(bool premium) {
        const ecs::Entity e = world.newEntity();
        world.add<core::PlayerData>(e);
        world.add<core::ActiveTag>(e);
        if (premium) world.add<core::PremiumPlayerTag>(e);
    }
};

TEST_F(Availability, AnItemRowIsUsableFromExactlyItsCostAndOnlyOnAnOpenPage) {
    auto& r = row<core::PlrItemsInteractData>(stylePage);
    r.shortfall = &scene.create("shortfall", &stylePage).add<engine::Text>();
    r.cost = 150;
    services.progress.cash = 149.99f;
    pass();
    // Cash is short here, yet the button keeps its initial usable state because the pass skips
    // rows of a closed page.
    EXPECT_TRUE(r.button->interactable) << "closed page: untouched";

    // The style page lies inside the item page, so both are opened.
    itemPage.setActive(true);
    stylePage.setActive(true);
    pass();
    EXPECT_FALSE(r.button->interactable);
    EXPECT_TRUE(r.holder->activeSelf());
    EXPECT_TRUE(r.shortfall->object().activeSelf());
    // 150 - 149.99 leaves 0.01, which shows as 1; with 12 in cash the row asks for 138.
    EXPECT_EQ(r.shortfall->text, "Need 1 more") << "what is missing, rounded up";
    services.progress.cash = 12;
    pass();
    EXPECT_EQ(r.shortfall->text, "Need 138 more");

    // Cash equal to the cost is enough.
    services.progress.cash = 150;
    pass();
    EXPECT_TRUE(r.button->interactable);
    EXPECT_FALSE(r.holder->activeSelf());
    EXPECT_FALSE(r.shortfall->object().activeSelf());
    EXPECT_EQ(world.filter<ecs::Inc<core::UpdateButtonsTag>>().count(), 0u);
}

TEST_F(Availability, ALocationItemWaitsForItsVenueAndNamesIt) {
    locationPage.setActive(true);
    auto& r = row<core::LocItemsInteractData>(locationPage);
    // The text sits under a parent object, and it is this parent that the pass shows and hides.
    Object& nameLabel = scene.create("lockedLabel", &locationPage);
    r.locationName = &scene.create("name", &nameLabel).add<engine::Text>();
    r.cashBySec = &scene.create("perSecond", &locationPage);
    r.shortfall = &scene.create("shortfall", &locationPage).add<engine::Text>();
    r.steps = &scene.create("steps", &locationPage);
    r.cost = 100;
    r.locationId = 2;
    // Far more than the cost of 100, so only the venue, 1 where the item needs 2, can be what
    // blocks the row.
    services.progress.cash = 1e6f;
    services.progress.sceneNumber = 1;

    pass();
    EXPECT_FALSE(r.button->interactable) << "whatever the cash";
    EXPECT_TRUE(r.holder->activeSelf());
    EXPECT_TRUE(nameLabel.activeSelf());
    EXPECT_FALSE(r.steps->activeSelf()) << "the padlock's line";
    services.progress.cash = 40;
    pass();
    EXPECT_FALSE(r.shortfall->object().activeSelf()) << "the venue it needs says it all";
    EXPECT_EQ(r.locationName->text, "Needs the Music Club");
    EXPECT_FALSE(r.cashBySec->activeSelf()) << "level 0 shows no income yet";

    // An item that already has a level shows its income even while venue and cash both hold it
    // back.
    r.level = 1;
    pass();
    EXPECT_TRUE(r.cashBySec->activeSelf());

    services.progress.sceneNumber = 2;
    services.progress.cash = 1e6f;
    // Back to level 0, so the income shown below comes from the item being affordable and not from
    // its level.
    r.level = 0;
    pass();
    EXPECT_TRUE(r.button->interactable);
    EXPECT_FALSE(nameLabel.activeSelf());
    EXPECT_TRUE(r.steps->activeSelf());
    EXPECT_TRUE(r.cashBySec->activeSelf()) << "an affordable item shows what it would bring";
    EXPECT_FALSE(r.shortfall->object().activeSelf());

    // In its venue, short of cash: the padlock goes, the row says what is missing.
    services.progress.cash = 40;
    // The cost of 100 less 40 in cash gives the 60 in the text.
    pass();
    EXPECT_FALSE(nameLabel.activeSelf());
    EXPECT_TRUE(r.shortfall->object().activeSelf());
    EXPECT_EQ(r.shortfall->text, "Need 60 more");
}

TEST_F(Availability, ASongNeedsItsStarsAndItsCost) {
    popUp.setActive(true);
    auto& r = row<core::SongsInteractData>(popUp);
    r.cost = 300;
    r.playersCost = 3;
    r.stars = &scene.create("stars", &popUp).add<engine::Text>();
    r.cash = &scene.create("cash", &popUp).add<engine::Text>();
    r.plainColor = engine::Color::rgb(0xffffff);
    r.shortColor = engine::Color::rgb(0xff0000);
    struct Case {
        int songsLevel;
        float cash;
        bool usable;
        bool starsShort;
        bool cashShort;
    };
    // The song needs 3 stars and 300 cash. The cases cover each one missing alone, both missing,
    // and both met; 3 stars and 300 cash are each tried at the exact limit. When both are short,
    // both cells change colour.
    for (const Case c : {Case{2, 1000, false, true, false}, Case{3, 1000, true, false, false},
                         Case{3, 299, false, false, true}, Case{2, 299, false, true, true},
                         Case{4, 300, true, false, false}}) {
        services.progress.songsLevel = c.songsLevel;
        services.progress.cash = c.cash;
        pass();
        SCOPED_TRACE(std::to_string(c.songsLevel) + " stars, " + std::to_string(c.cash));
        EXPECT_EQ(r.button->interactable, c.usable);
        EXPECT_EQ(r.holder->activeSelf(), !c.usable);
        // The cells say which of the two the band lacks.
        EXPECT_EQ(r.stars->color, c.starsShort ? r.shortColor : r.plainColor);
        EXPECT_EQ(r.cash->color, c.cashShort ? r.shortColor : r.plainColor);
    }
}

TEST_F(Availability, BandMembersUnlockByCashAndHiredRegularMembers) {
    bandPage.setActive(true);
    // Adds one band member's row with its button. The purchased mark starts hidden; a test shows
    // it to make the member count as already bought.
    auto member = [&](float cost, int playersCost, bool premium, int stars) {
        auto& r = row<core::InvitesInteractData>(bandPage);
        Object& o = scene.create("member", &bandPage);
        auto& b = o.add<game::PlayerButton>();
        b.purchased = &scene.create("purchased", &o);
        b.purchased->setActive(false);
        r.playerButton = &b;
        r.cost = cost;
        r.playersCost = playersCost;
        r.isPremium = premium;
        r.stars = stars;
        return &r;
    };
    auto* guitar = member(0, 0, false, 1);
    guitar->playerButton->purchased->setActive(true);
    // Piano and dj cost the same and differ only in the hired members they need, 1 and 2. With one
    // regular and one premium member hired, and cash at exactly 250, piano unlocks and dj does
    // not.
    auto* piano = member(250, 1, false, 1);
    auto* dj = member(250, 2, false, 1);
    auto* premium = member(1000, 0, true, 2);
    // Set by hand, since a pass without enough cash leaves a premium member's state as it was.
    premium->playerButton->buttonState = PlayerButtonState::locked;
    hire(false);
    hire(true); // premium members do not count
    services.progress.songsLevel = 2;
    services.progress.cash = 250;

    pass();
    EXPECT_EQ(guitar->playerButton->buttonState, PlayerButtonState::purchased);
    EXPECT_FALSE(guitar->holder->activeSelf());
    EXPECT_EQ(piano->playerButton->buttonState, PlayerButtonState::unlocked);
    EXPECT_FALSE(piano->holder->activeSelf());
    EXPECT_EQ(dj->playerButton->buttonState, PlayerButtonState::locked);
    EXPECT_TRUE(dj->holder->activeSelf());
    EXPECT_EQ(premium->playerButton->buttonState, PlayerButtonState::locked)
        << "a premium member short of cash keeps its state";
    EXPECT_TRUE(premium->holder->activeSelf());
    // The button shows the member's own stars plus the song level: 2 + 2 here, and 1 + 2 for the
    // piano.
    EXPECT_EQ(premium->playerButton->stars, 4);
    EXPECT_EQ(piano->playerButton->stars, 3);

    services.progress.cash = 1000;
    pass();
    EXPECT_EQ(premium->playerButton->buttonState, PlayerButtonState::unlocked);
    EXPECT_FALSE(premium->holder->activeSelf());

    // Too little for either: the regular member locks again, while the premium one stays unlocked.
    services.progress.cash = 10;
    pass();
    EXPECT_EQ(piano->playerButton->buttonState, PlayerButtonState::locked) << "falls back";
    EXPECT_EQ(premium->playerButton->buttonState, PlayerButtonState::unlocked);
}

} // namespace
