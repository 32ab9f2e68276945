#pragma once
// The recording menu: the record button and song list, the recording page with its bars and
// stop control, and the results page with its doubling button. Its operations post requests
// into the world; the song systems drive its controls.

#include "platform/ecs.hpp"
#include "platform/engine.hpp"

namespace game {

class ABMove;

class RecMenu : public engine::Component {
public:
    engine::Ref<engine::Object> stopButton; // its press calls Ads
    engine::Ref<engine::Object> recPage;
    engine::Ref<engine::Object> recButton; // its press calls SongRecording
    engine::Ref<engine::Slider> recProgressBar;
    engine::Ref<engine::Text> time;
    engine::Ref<engine::Slider> recBoostBar;
    engine::Ref<engine::Object> popUp; // the song list
    engine::Ref<engine::Object> levelButtonsContent;
    engine::Ref<engine::Object> stars; // star icons of the results page
    engine::Ref<engine::Animation> boostAnimIcon;
    engine::Ref<engine::Object> resultsPage;
    engine::Ref<engine::Text> fansResult;
    engine::Ref<engine::Text> playerFans;
    engine::Ref<engine::Text> popularity;
    engine::Ref<engine::Text> playersCount;
    int recordViewEntity = ecs::kNoEntity;
    engine::Ref<engine::Button> x2Button;
    engine::Ref<ABMove> dynamicButton;
    ecs::World* world = nullptr;

    // Song list.
    void SongRecording();
    void CloseMenu();
    int GetEntity() const { return recordViewEntity; }
    void SetEntity(int entity) { recordViewEntity = entity; }

    // Recording: the stop control asks for a rewarded ad whose reward is RecStop.
    void Ads();
    void RecStop();

    // Results.
    void ShowRelesePage();
    void ShowX2Button();
    void HideX2Button();
    // The doubling button asks for a rewarded ad whose reward is GetX2.
    void X2Ads();
    void GetX2();

private:
    engine::Ref<RecMenu> self() { return engine::Ref<RecMenu>(this); }
};

} // namespace game
