#pragma once
// The guided first run. Its operations are what the pointed-at controls call: each asks for a
// step (TutorSystem performs it) and reports the step to analytics. It also keeps the press
// listeners the steps add at run time, so that later steps can take them off again.

#include "platform/ecs.hpp"
#include "platform/engine.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace core {
class Services;
}
namespace platform {
class Analytics;
}

namespace game {

class UIController;

class Tutorial : public engine::Component {
public:
    bool isActive = false;
    int step = 0;         // the last step asked for
    int upgradeStyle = 0; // style upgrades made during the tutorial
    ecs::World* world = nullptr;

    engine::Ref<engine::Object> dimed; // its image's raycast target decides if taps pass
    engine::Ref<engine::Object> overlayParent;
    engine::Ref<engine::Object> recButton, recButtonParent;
    engine::Ref<engine::Object> songButtons; // its first child is the first song level
    engine::Ref<engine::Button> songsShopClose;
    engine::Ref<engine::Button> resultContinueButton;
    engine::Ref<engine::Object> recResultsX2Buton;
    engine::Ref<engine::Button> cashX2Button;
    engine::Ref<engine::Object> AdsPlayButtons, AdsRecStopButtons;
    // The next-venue button: nothing the tutorial asks for, so it waits with the ad offers.
    engine::Ref<engine::Object> nextVenueButton;
    engine::Ref<engine::Object> shopButtons;
    engine::Ref<engine::Button> bandButton;
    engine::Ref<engine::Button> bandShopClose;
    engine::Ref<engine::Button> styleBuyButton;
    engine::Ref<engine::Text> styleBuyButtonCost;
    engine::Ref<engine::Button> inviteButtonCopy;
    engine::Ref<engine::Text> inviteCostCopy;
    engine::Ref<engine::Object> boostMenu, boostParent;
    engine::Ref<engine::Object> infoFans, infoCash, infoPopularity, infoParent;
    engine::Ref<engine::Object> styleToolTipContainer;
    engine::Ref<engine::Object> handFirst, handRec, handShop, handStyle, handInvite;
    engine::Ref<engine::Text> funsToolTipText, finalText;
    engine::Ref<UIController> helloPage, firstSongTooltip, recTooltip, funsTooltip, cashTooltip,
        styleTooltip, styleBuyTooltip, popularityTooltip, secondSongTooltip, inviteTooltip,
        inviteSecPlayerTooltip, finalTooltip;

    // Services of the game, set at start.
    core::Services* services = nullptr;
    platform::Analytics* analytics = nullptr;

    // Asks TutorSystem for step i while the tutorial runs.
    void MakeStep(int i);
    // Reports "tutorial_step" and sends the buffered events.
    void Analytics(const std::string& stepName, int number);

    // The step operations; none does anything once the tutorial is over.
    void FirstToolTip();
    void OpenSongSelectionPage();
    void OpenRecordingPage();
    void ClickInRec();
    void RecResult();
    void OpenFansInfoPage();
    void OpenCashInfoPage();
    void OpenStyleButtonPage();
    void OpenStyleBuyPage();
    void OpenPopularityPage();
    void EnableRecording();
    void OpenSongSelectionPage2();
    void OpenRecordingPage2();
    void RecResult2();
    void ShowInvitePage();
    void SecPlayerInvited();
    // Reports step 14 now and shows the final tooltip half a second later.
    void StartPouse();
    void ShowFinalTooltip();
    void HideFinalTooltip();

    // Run-time listeners, told apart by a key (the operation's name). Adding a key already on
    // that press event adds nothing: a step performed twice must not double the next one.
    void AddListener(engine::Button& button, const std::string& key, std::function<void()> fn);
    void AddListener(engine::Button& button, const std::string& key, void (Tutorial::*op)());
    // Takes the listener of that key off every press event it was added to.
    void RemoveListener(const std::string& key);
    bool HasListener(const engine::Button& button, const std::string& key) const;

    // Moves a control under another parent where it stays on screen as it was.
    static void MoveUnder(engine::Object& object, engine::Object& parent);
    // Moves a control above the dimmer.
    void Lift(engine::Object& object) { MoveUnder(object, *overlayParent); }

private:
    struct Listener {
        std::weak_ptr<engine::Event> event;
        std::string key;
        engine::Event::ListenerId id = 0;
    };
    engine::Routine Pause(float seconds);
    engine::Ref<Tutorial> self() { return engine::Ref<Tutorial>(this); }

    std::vector<Listener> listeners_;
};

} // namespace game
