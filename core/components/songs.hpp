#pragma once
// Recording a song, its boost, its release and the song list.

#include "core/bounded.hpp"
#include "core/components/common.hpp"

namespace game {
class ABMove;
} // namespace game

namespace core {

struct RecordData : iData {
    float progressAdd = 0;
    float time = 0;
    float progress = 0;
    float boostProgress = 0;
    int songLevel = 0;
    bool isOnBoost = false;
    bool isOnStart = false;
    bool isOnRelese = false;
    bool isResumed = false; // restored after a restart: its price was paid before
    // Taps that may count now: refilled at a person's fastest pace, up to a short burst.
    float tapAllowance = 2;
};

struct ResultsPageData : iData {
    float progress = 0;
    float time = 0;
    Count newFansCount = 0;
    Count fansBase = 0;
};

struct RecordViewData : iData {
    ObjectRef recPage;
    float speedPercCoef = 0;
    Ref<engine::Slider> recordBoostProgress;
    Ref<engine::Animation> boostAnimIcon;
    Ref<engine::Text> time;
    Ref<engine::Slider> recordProgress;
    Ref<game::ABMove> dynamicButton;
    ObjectRef recordButton;
    ObjectRef popUp;
    ObjectRef levelContent;
    ObjectRef resultsPage;
    Ref<engine::Text> playersFansResult;
    Ref<engine::Text> allFansResult;
    Count currentFans = 0;
    Count addFans = 0;
    Ref<engine::Text> popularResult;
    ObjectRef stars;
    Ref<engine::Text> playersCount;
    Ref<engine::Button> x2;
};

struct SongsInteractData : iData {
    ObjectRef holder;
    Ref<engine::Button> button;
    float cost = 0;
    int playersCost = 0;
    // The stars and cost cells, drawn in `shortColor` while the band lacks what they ask.
    Ref<engine::Text> stars;
    Ref<engine::Text> cash;
    engine::Color plainColor;
    engine::Color shortColor;
};

struct UpdatePopData : iData {
    float points = 0;
};

struct SelectableTag : iData {};
struct StartBoostTag : iData {};
struct BoostTag : iData {};
struct EndBoostTag : iData {};
struct RecStopTag : iData {};
struct X2FansTag : iData {};

} // namespace core
