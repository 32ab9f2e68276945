#pragma once
// The play screen: cash, fans, income and popularity labels, the progress toward the next
// venue, the doubled-cash control and the next-venue button. Its operations post requests or
// start a doubled-cash period.

#include "platform/ecs.hpp"
#include "platform/engine.hpp"

namespace core {
struct Configuration;
}

namespace game {

class AudioHandler;
class X2CashButton;

class PlayMenu : public engine::Component {
public:
    engine::Ref<engine::Text> cash;
    engine::Ref<engine::Text> cashByFan;
    engine::Ref<engine::Text> popularity;
    engine::Ref<engine::Text> fans;
    engine::Ref<engine::Text> tour; // the tour and its bonus, from the second tour on
    engine::Ref<engine::Image> progress;
    const core::Configuration* config = nullptr;
    int x2Count = 0; // doubled periods started in this run
    engine::Ref<X2CashButton> x2Button;
    engine::Ref<engine::Button> locationButton;
    engine::Ref<AudioHandler> sound; // the start of a doubled period is heard
    ecs::World* world = nullptr;

    // Shows or hides the menu's first child, the screen itself.
    void Show(bool isShow);
    void Show() { Show(true); }
    // A doubled period after a watched ad; the n-th period of a run lasts
    // x2CashInterval + (n - 1) × adsExtraInterval seconds of the tuning.
    void CashX2();
    // The same period for free (all ads off); a cool-down follows it.
    void CashX2Free();
    // The doubling button: asks the ad flow for an x2cash rewarded ad.
    void Ads();
    void OpenLocationMenu();

private:
    bool startPeriod(bool isFree);
};

} // namespace game
