#pragma once
// Holders the scene builder fills with the menus, the location scene and the camera.

#include "platform/engine.hpp"

#include <vector>

namespace game {
class UIController;
class PlayMenu;
class RecMenu;
class ShopMenu;
class NextLocationMenu;
class WorldTourMenu;
class TourCheer;
class BonusMenu;
class CashAdsMenu;
class WelcomeBackMenu;
class AdsSettingsMenu;
class SoundSettingsMenu;
class NumberSettingsMenu;
class LanguageSettingsMenu;
class DisplaySettingsMenu;
class StatsMenu;
class ShopBadges;
class Tutorial;
class LocationItemPos;
class Player;
class CrowdBody;
} // namespace game

namespace core {

using engine::Ref;

// Its object is the root of all menus.
class UIObjects : public engine::Component {
public:
    Ref<game::UIController> gameFade;
    Ref<game::PlayMenu> playMenu;
    Ref<game::RecMenu> recMenu;
    Ref<game::ShopMenu> shopMenu;
    Ref<game::ShopBadges> shopBadges; // counts on the BAND and VENUE buttons
    Ref<game::NextLocationMenu> nextLocationMenu;
    Ref<game::WorldTourMenu> worldTourMenu; // the next-venue button's at the last venue
    Ref<game::TourCheer> tourCheer;         // the banner a new tour starts with
    Ref<game::BonusMenu> bonusMenu;
    Ref<game::CashAdsMenu> cashAdsMenu;
    Ref<game::AdsSettingsMenu> adsSettingsMenu;       // the two ad switches
    Ref<game::SoundSettingsMenu> soundSettingsMenu;   // sound and music, the player's preferences
    Ref<game::NumberSettingsMenu> numberSettingsMenu; // how large numbers read, another one
    Ref<game::LanguageSettingsMenu> languageSettingsMenu; // the texts' language, another one
    Ref<game::DisplaySettingsMenu> displaySettingsMenu;   // text size and motion, another
    Ref<game::StatsMenu> statsMenu; // the statistics page, from the settings panel
    Ref<game::Tutorial> tutorial;
    Ref<game::WelcomeBackMenu> welcomeBackMenu; // earnings while away
    engine::Template instrumTemplate, styleTemplate;
    engine::Template instrumButtonTemplate, styleButtonTemplate;
    engine::Template locationTemplate;
    engine::Template premiumInstrumTemplate, premiumStyleTemplate;
    engine::Template premiumLocationTemplate;
};

class SceneObjects : public engine::Component {
public:
    Ref<engine::Object> level; // its first child is the current location's model
    Ref<engine::Text> locationName;
    std::vector<Ref<game::LocationItemPos>> locationItemsPoses;
    std::vector<Ref<engine::ParticleSystem>> recordBoostFX;
    std::vector<Ref<game::Player>> players; // index = PlayerType value
    std::vector<Ref<game::CrowdBody>> crowd;
    engine::Template crowdParticle;
    engine::Curve crowdParticleNoise;
    engine::Curve crowdParticleScale;
    engine::Vec2 crowdNoiseRand;
    float crowdParticleSpeed = 1;
    bool sinc = false;
};

class CameraController : public engine::Component {
public:
    Ref<engine::Animator> camAnim;
    Ref<engine::Camera> cam;
};

} // namespace core
