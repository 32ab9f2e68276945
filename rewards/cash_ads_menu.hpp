#pragma once
// The cash-for-an-ad panel: watch a rewarded ad for `mult` seconds of income at once, then
// wait out a cool-down shown on the panel.

#include "platform/ecs.hpp"
#include "platform/engine.hpp"

namespace core {
class Services;
struct Configuration;
} // namespace core

namespace game {

class AudioHandler;

// The offer button. Whenever it becomes active its label shows what the offer pays now.
class CashAdsButton : public engine::Component {
public:
    int mult = 1;
    engine::Ref<engine::Text> multText;

    void onEnable() override;
};

class CashAdsMenu : public engine::Component {
public:
    engine::Ref<engine::Text> cashAdsTimer;
    engine::Ref<engine::Text> hint; // what the offer asks for
    engine::Ref<CashAdsButton> cashAdsButton;
    ecs::World* world = nullptr;
    core::Services* services = nullptr;
    const core::Configuration* config = nullptr; // the cool-down, perSecAdsInterval
    engine::Ref<AudioHandler> sound;             // the cash arriving is heard

    // The panel is the menu's first child.
    void Show() { Show(true); }
    void Show(bool isShow);
    void Close() { Show(false); }
    // Asks for a rewarded ad whose reward is Add.
    void Ads();
    void Add();
    // The timer's container, two levels above the timer text.
    void ShowAdsTimer(bool isShow);
    // What the offer pays now: income per second × mult.
    double Offer() const;
    // Without an income the offer would pay nothing: it cannot be taken then, and its hint says
    // how to earn one. Run every frame, after the ads' readiness reaches the buttons.
    void HoldWithoutIncome();

private:
    bool held_ = false;
    bool readyWhileHeld_ = false; // whether the button would be pressable but for the hold
};

} // namespace game
