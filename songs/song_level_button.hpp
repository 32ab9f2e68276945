#pragma once
// One level of the song list: what it costs, brings, needs and how long it records. Its create
// button starts the recording.

#include "platform/ecs.hpp"
#include "platform/engine.hpp"

namespace core {
class Services;
}

namespace game {

class SongLevelButton : public engine::Component {
public:
    engine::Ref<engine::Object> holder; // cover while the level cannot be taken
    engine::Ref<engine::Text> cash;
    engine::Ref<engine::Text> funs;
    engine::Ref<engine::Text> time;
    engine::Ref<engine::Text> stars;
    engine::Color shortColor; // of a cell whose requirement is not met
    ecs::World* _world = nullptr;
    engine::Ref<engine::Button> createButton;
    float value = 0; // effective recording duration in seconds, written when the list opens
    int level = 0;   // index into Configuration.songs
    int entity = ecs::kNoEntity; // the record view entity
    float cost = 0;              // what the recording's start takes
    const core::Services* services = nullptr;

    void SetValue(float v) { value = v; }
    float GetValue() const { return value; }
    void Init(int ent, int lvl, ecs::World& world);
    // Starts recording this level unless a recording already exists or cash does not cover
    // its price (a press that lands before the availability pass).
    void SelectLevel();
};

} // namespace game
