/*
 * Carries out queued tutorial steps on the screen. For each request run builds a short-lived Step
 * around the tutorial, the world and the game data, and perform picks the method for the number.
 * Several steps arm the next one by adding a press listener whose Tutorial operation queues
 * another request, so control goes from press to request to step. Steps also undo what earlier
 * ones left lifted, shown or listening, so a change to one usually needs a matching change in a
 * later one.
 */
#include "tutorial/tutor_system.hpp"

#include "band/player_button.hpp"
#include "band/player_item_button.hpp"
#include "band/player_set_node.hpp"
#include "core/caption.hpp"
#include "core/components/rewards.hpp"
#include "core/components/tutorial.hpp"
#include "core/game_data.hpp"
#include "core/save_keys.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "platform/save_store.hpp"
#include "rewards/ads_handler.hpp"
#include "rewards/bonus_box.hpp"
#include "songs/song_level_button.hpp"
#include "tutorial/tutorial.hpp"
#include "ui/shop_menu.hpp"
#include "ui/ui_controller.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace game {
namespace {

using engine::Object;

// Holds only references and is built as a temporary for one request, so nothing that outlives
// perform may capture it: the listeners and captions below copy pointers and numbers instead.
struct Step {
    Tutorial& t;
    ecs::World& world;
    const core::GameData& data;

    void dim(bool on) const { t.dimed->setActive(on); }
    static void show(const engine::Ref<Object>& o, bool on) { o->setActive(on); }
    static void show(const engine::Ref<UIController>& panel, bool on, float fade = 0) {
        panel->Show(on, fade);
    }
    // Steps 4, 5, 6, 8, 9 and 12 save their own number and step 14 saves 150. The others leave the
    // earlier value in place, so quitting during step 7 leaves 6 stored, the step that points at
    // the band button.
    void checkpoint(int c) const { data.store->saveInt(core::save_key::tutor, c); }
    static engine::Button& button(const engine::Ref<Object>& o) {
        return *o->get<engine::Button>();
    }

    // The fans the next location asks for; the location number itself never moves.
    int nextFans() const {
        const auto& levels = data.config->levelsConfigs;
        // Stops at the last level: with 5 levels, location 3 gives index 4, and location 4 gives
        // min(5, 4), which is 4 again. The list must hold at least one level, since size() - 1
        // wraps around on an empty one.
        const std::size_t next = std::min(
            static_cast<std::size_t>(data.services->progress.location + 1), levels.size() - 1);
        return levels[next].fansCost;
    }
    // The first member's first style item.
    PlayerItemButton& firstStyleRow() const {
        const Object& page = data.ui->shopMenu->styleContent->child(0);
        return *page.get<PlayerSetNode>()->content->child(0).get<PlayerItemButton>();
    }
    Object& secondMemberEntry() const { return data.ui->shopMenu->bandContent->child(1); }

    void perform(int s) const;
    void recordingHint() const;
    void start() const;
    void songList() const;
    void afterRecordingHint() const;
    void fans() const;
    void cash() const;
    void bandButton() const;
    void styleBuy() const;
    void popularity() const;
    void secondSong() const;
    void secondSongList() const;
    void invite() const;
    void inviteSecond() const;
    void invited() const;
    void finalTooltip() const;
    void end() const;
};

// Until the tutorial points at the band button, the shop stays shut: whatever were bought
// on the way would make its later steps tell of purchases that do not happen.
void Step::start() const {
    dim(true);
    show(t.shopButtons, false);
    show(t.helloPage, false);
    show(t.handRec, false);
    show(t.firstSongTooltip, true);
    // Above the dimmer the record button can be pressed; step 2 puts it back under
    // recButtonParent.
    t.Lift(*t.recButton);
    show(t.handFirst, true);
    t.AddListener(button(t.recButton), "OpenSongSelectionPage", &Tutorial::OpenSongSelectionPage);
}

void Step::songList() const {
    dim(false);
    t.Lift(*t.infoCash);
    show(t.handFirst, false);
    show(t.handRec, true);
    engine::Button& firstLevel = *t.songButtons->child(0).get<SongLevelButton>()->createButton;
    // No step removes this listener. On the second visit to the list it fires again, and
    // OpenRecordingPage then turns to step 11 because there are fans by that time.
    t.AddListener(firstLevel, "OpenRecordingPage", &Tutorial::OpenRecordingPage);
    show(t.firstSongTooltip, false);
    Tutorial::MoveUnder(*t.recButton, *t.recButtonParent);
    // Closing the list without recording asks for step 1 again, which points back at the record
    // button.
    t.AddListener(*t.songsShopClose, "FirstToolTip", &Tutorial::FirstToolTip);
    t.AddListener(*t.resultContinueButton, "RecResult", &Tutorial::RecResult);
}

// Steps 3 and 11: the hint shows only while its content has not hidden itself. A tap anywhere
// charges the boost, also one on the dimmer, which keeps the controls beneath it out of reach.
void Step::recordingHint() const {
    show(t.handRec, false);
    Tutorial::MoveUnder(*t.infoCash, *t.infoParent);
    show(t.recResultsX2Buton, false);
    show(t.firstSongTooltip, false);
    // With the hint's inner object switched off the step ends here, before the dimmer goes on, and
    // the boost menu stays where it is.
    if (!t.recTooltip->object().child(0).child(0).activeSelf()) return;
    show(t.recTooltip, true);
    dim(true);
    // Goes under the tutorial's own object, not the overlay that Lift uses; step 30 returns it to
    // boostParent.
    Tutorial::MoveUnder(*t.boostMenu, t.object());
}

void Step::afterRecordingHint() const {
    dim(false);
    show(t.handRec, false);
    Tutorial::MoveUnder(*t.boostMenu, *t.boostParent);
}

void Step::fans() const {
    dim(true);
    const core::Services* s = data.services;
    const long long fans = s->progress.fans;
    const long long next = nextFans();
    // The text comes from a function so that it can be said again in another language, and the
    // counts are copied so that it keeps the numbers of this moment. The first fans argument picks
    // the singular or plural, the second fills {0}: with a next cost of 50, 1 fan reads "Your
    // first fan! At 50 fans" and 3 fans read "Your first 3 fans! At 50 fans".
    core::say(*t.funsToolTipText, [s, fans, next] {
        return s->language.trn(
            "🎉 Your first fan! At {1} fans the band can move to a bigger venue.",
            "🎉 Your first {0} fans! At {1} fans the band can move to a bigger venue.", fans, fans,
            next);
    });
    show(t.funsTooltip, true);
    show(t.handRec, false);
    // The same continue button ends the second recording; left on, this listener would ask for
    // step 4 again there.
    t.RemoveListener("RecResult");
    checkpoint(4);
}

// Lifts the cash display above the dimmer for this tip; step 6 returns it to infoParent.
void Step::cash() const {
    dim(true);
    show(t.funsTooltip, false);
    show(t.cashTooltip, true);
    t.Lift(*t.infoCash);
    checkpoint(5);
}

void Step::bandButton() const {
    dim(true);
    show(t.handShop, true);
    Tutorial::MoveUnder(*t.infoCash, *t.infoParent);
    show(t.cashTooltip, false);
    show(t.styleTooltip, true);
    // Step 1 switched shopButtons off. Lifting takes the band button out from under them, so it
    // can be shown alone; step 7 puts it back.
    t.Lift(t.bandButton->object());
    Tutorial::MoveUnder(*t.styleToolTipContainer, t.styleBuyTooltip->object());
    // This listener stays on. Step 12 uses the same button, and there the upgradeStyle check in
    // OpenStyleBuyPage keeps a press from asking for step 7 again.
    t.AddListener(*t.bandButton, "OpenStyleBuyPage", &Tutorial::OpenStyleBuyPage);
    checkpoint(6);
}

void Step::styleBuy() const {
    dim(true);
    show(t.handShop, false);
    show(t.handStyle, true);
    Tutorial::MoveUnder(t.bandButton->object(), *t.shopButtons);
    PlayerItemButton& row = firstStyleRow();
    Tutorial::MoveUnder(*t.infoCash, *t.infoParent);
    // Pressing the copy presses the row itself.
    t.styleBuyButton->shareEventWith(*row.button);
    // The tip moves on only when the press buys the look: with too little cash the row's
    // upgrade takes nothing and gives nothing, and so does the tip.
    const engine::Ref<PlayerItemButton> bought(row);
    const core::Services* services = data.services;
    // Has to follow shareEventWith: the listener goes on the event the button holds at this
    // moment, which by now is the row's. Cash and cost are read at the press, not here.
    t.AddListener(*t.styleBuyButton, "OpenPopularityPage",
                  [tutor = engine::Ref<Tutorial>(t), bought, services] {
                      if (bought && services->progress.CashCovers(bought->cost))
                          tutor->OpenPopularityPage();
                  });
    t.styleBuyButtonCost->text = data.services->numberFormat.general(row.cost);
    show(t.styleTooltip, false);
    show(t.styleBuyTooltip, true);
}

void Step::popularity() const {
    dim(true);
    show(t.handStyle, false);
    // Another press on the row must not repeat step 8, which would count one more upgrade.
    t.RemoveListener("OpenPopularityPage");
    t.Lift(*t.infoPopularity);
    Tutorial::MoveUnder(*t.styleToolTipContainer, t.styleBuyTooltip->object());
    show(t.styleBuyTooltip, false);
    show(t.popularityTooltip, true);
    // From here on OpenStyleButtonPage and OpenStyleBuyPage do nothing, so neither can lead back
    // to step 6 or 7.
    t.upgradeStyle += 1;
    data.ui->shopMenu->CloseMenu();
    checkpoint(8);
}

void Step::secondSong() const {
    dim(false);
    // Both operations hang on the record button; with the old one left on, one press would ask for
    // step 2 as well as step 10.
    t.RemoveListener("OpenSongSelectionPage");
    t.AddListener(button(t.recButton), "OpenSongSelectionPage2", &Tutorial::OpenSongSelectionPage2);
    // Fires the close button's own event, so its listeners run as if the player had pressed it.
    t.bandShopClose->onClick().invoke();
    Tutorial::MoveUnder(*t.infoPopularity, *t.infoParent);
    show(t.popularityTooltip, false);
    button(t.recButton).interactable = true;
    show(t.recButton, true);
    show(t.shopButtons, false);
    // The band and venue buttons are put away: the tip says what comes next.
    show(t.secondSongTooltip, true);
    show(t.handFirst, true);
    checkpoint(9);
}

void Step::secondSongList() const {
    show(t.secondSongTooltip, false);
    show(t.handFirst, false);
    show(t.handRec, true);
    // Otherwise closing the list during the second song would send the player back to step 1.
    t.RemoveListener("FirstToolTip");
    // Takes the place of RecResult, which step 4 took off this button.
    t.AddListener(*t.resultContinueButton, "RecResult2", &Tutorial::RecResult2);
}

void Step::invite() const {
    dim(true);
    show(t.handShop, true);
    t.AddListener(*t.bandButton, "ShowInvitePage", &Tutorial::ShowInvitePage);
    t.Lift(t.bandButton->object());
    // Step 9 hid these for the second song; the band button itself is lifted until step 13 returns
    // it here.
    show(t.shopButtons, true);
    show(t.inviteTooltip, true);
    // Left on, it would bring the invitation back after every later recording while the tutorial
    // runs.
    t.RemoveListener("RecResult2");
    checkpoint(12);
}

void Step::inviteSecond() const {
    dim(true);
    show(t.handShop, false);
    show(t.handInvite, true);
    Tutorial::MoveUnder(t.bandButton->object(), *t.shopButtons);
    const engine::Ref<PlayerButton> member = secondMemberEntry().get<PlayerButton>();
    member->button->onClick().invoke();
    show(t.inviteSecPlayerTooltip, true);
    show(t.inviteTooltip, false);
    t.inviteCostCopy->text = data.services->numberFormat.general(member->cost);
    // One press serves two listeners: this one invites through the member's own method, the next
    // asks for step 14. Their keys differ, so AddListener accepts both. The member is looked up at
    // the press, since its entry may be gone by then.
    t.AddListener(*t.inviteButtonCopy, "InvitePlayer", [member] {
        if (PlayerButton* b = member.get()) b->InvitePlayer();
    });
    t.AddListener(*t.inviteButtonCopy, "SecPlayerInvited", &Tutorial::SecPlayerInvited);
}

void Step::invited() const {
    dim(true);
    show(t.handInvite, false);
    show(t.inviteSecPlayerTooltip, false);
    t.StartPouse();
    // Saves 150, not 14, so a restart during the short pause goes on with the final tooltip
    // instead of this step.
    checkpoint(150);
}

void Step::finalTooltip() const {
    const core::Services* s = data.services;
    const long long next = nextFans();
    core::say(*t.finalText, [s, next] {
        return s->language.tr(
            "🎸 Instruments: faster songs.\n🪩 Decorations: more cash.\n🏁 {0} "
            "fans: a bigger venue!",
            next);
    });
    show(t.finalTooltip, true, TutorSystem::kFinalFade);
    PlayerItemButton& row = firstStyleRow();
    // The animator stops before the cost label gets its plain scale of 1, since a running one
    // could write over it.
    row.anim->enabled = false;
    // The entry may have no animator, hence the test.
    if (auto* pulse = secondMemberEntry().get<engine::Animator>()) pulse->enabled = false;
    t.recButton->transform().localScale = {1, 1, 1};
    Object& cost = row.costText->object();
    Tutorial::MoveUnder(cost, *row.anim->object().parent());
    cost.transform().localScale = {1, 1, 1};
    Tutorial::MoveUnder(*t.infoFans, *t.infoParent);
    show(t.AdsPlayButtons, true);
    show(t.AdsRecStopButtons, true);
    show(t.nextVenueButton, true);
    t.cashX2Button->interactable = true;
    // Steps 3 and 11 hid this button; the controls switched on just above were held back by run.
    show(t.recResultsX2Buton, true);
}

void Step::end() const {
    dim(false);
    show(t.finalTooltip, false);
    // From here MakeStep adds nothing and run drops requests still waiting, so no step can follow
    // this one.
    t.isActive = false;
    data.store->saveBool(core::save_key::isFirst, false);
    ArmFirstBonusBox(world, *data.config);
    // The countdown lives on an entity of its own and starts from the configured interval at the
    // tutorial's end.
    auto& cooldown = world.add<core::Timer<core::InterstitialTag>>(world.newEntity());
    cooldown.delay = static_cast<float>(data.config->adsInterval);
    data.ads->ShowBanner();
}

// The numbers are labels, not an order: 30 ends the recording hint, and 150 comes between 14 and
// 15. The first and second recordings, 3 and 11, share one method. A number without a case does
// nothing.
void Step::perform(int s) const {
    switch (s) {
    case 1:
        return start();
    case 2:
        return songList();
    case 3:
    case 11:
        return recordingHint();
    case 30:
        return afterRecordingHint();
    case 4:
        return fans();
    case 5:
        return cash();
    case 6:
        return bandButton();
    case 7:
        return styleBuy();
    case 8:
        return popularity();
    case 9:
        return secondSong();
    case 10:
        return secondSongList();
    case 12:
        return invite();
    case 13:
        return inviteSecond();
    case 14:
        return invited();
    case 150:
        return finalTooltip();
    case 15:
        return end();
    default:
        return;
    }
}

} // namespace

void TutorSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    Tutorial& t = *data.ui->tutorial;
    for (ecs::Entity e : world.each<ecs::Inc<core::StepData>>()) {
        const int s = world.get<core::StepData>(e).step;
        // A request that outlives the tutorial is deleted below without being performed.
        if (t.isActive) {
            // Reads the last step asked for, not s: with 14 and 150 waiting together it is already
            // 150, and the offers are left alone. Standing before perform, it cannot undo what
            // step 150 switches on.
            if (t.step <= 14) {
                t.cashX2Button->interactable = false;
                t.AdsPlayButtons->setActive(false);
                t.AdsRecStopButtons->setActive(false);
                t.nextVenueButton->setActive(false);
            }
            Step{t, world, data}.perform(s);
        }
        world.delEntity(e);
    }
}

} // namespace game
