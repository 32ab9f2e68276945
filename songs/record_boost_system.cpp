#include "songs/record_boost_system.hpp"

#include "core/components/band.hpp"
#include "core/components/songs.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "ui/audio_handler.hpp"

#include <algorithm>

namespace game {
namespace {

constexpr float kFirstCharge = 0.1f;
constexpr float kChargePerTap = 1.2f;
constexpr float kTapProgress = 0.5f;
constexpr float kChargeDecayPerSec = 0.1f;
constexpr float kBoostProgressPerFrame = 0.1f;
// A person taps about ten times a second at most; faster tapping (an auto-clicker) counts no
// more. Two taps may come close together, as a person's do, without one being lost.
constexpr float kMostTapsPerSecond = 10;
constexpr float kTapBurst = 2;
// Ten frames' refills of a tenth of a tap each land a hair below one.
constexpr float kWholeTap = 1 - 1e-3f;

using Members = ecs::Inc<core::PlayerData, core::ActiveTag>;

void setBandSpeed(ecs::World& world, float speed) {
    for (ecs::Entity m : world.each<Members>())
        world.get<core::PlayerData>(m).animator->speed = speed;
}

// The pulsing icon on the boost bar and the flames on stage show exactly while a boost runs.
void showBoost(const core::GameData& data, const core::RecordViewData& view, bool on) {
    engine::Animation& icon = *view.boostAnimIcon;
    if (on)
        icon.play();
    else
        icon.stop();
    if (auto* image = icon.object().get<engine::Image>()) image->enabled = on;
    for (const auto& fx : data.scene->recordBoostFX) {
        if (on)
            fx->play();
        else
            fx->stop();
    }
}

void charge(ecs::World& world, const core::GameData& data, float dt) {
    // A tap: the pointer going down anywhere, or the Space key on a desktop.
    const bool tapped =
        data.engine->pointer().down || data.engine->keys().pressed(engine::Key::space);
    for (ecs::Entity e :
         world.each<ecs::Inc<core::RecordData, core::RecordViewData, core::StartBoostTag>>()) {
        core::RecordData& record = world.get<core::RecordData>(e);
        engine::Slider& bar = *world.get<core::RecordViewData>(e).recordBoostProgress;
        // A finished song waits for its release: nothing charges it any more.
        if (record.isOnRelese) continue;
        record.tapAllowance = std::min(record.tapAllowance + kMostTapsPerSecond * dt, kTapBurst);
        const bool counted = tapped && record.tapAllowance >= kWholeTap;
        if (counted) {
            record.tapAllowance = std::max(record.tapAllowance - 1, 0.0f);
            if (record.boostProgress == 0) record.boostProgress = kFirstCharge;
            record.progressAdd = kTapProgress;
            record.boostProgress *= kChargePerTap;
            bar.value = record.boostProgress;
        }
        if (record.boostProgress < 1) {
            record.boostProgress =
                std::clamp(record.boostProgress - kChargeDecayPerSec * dt, 0.0f, 1.0f);
            bar.value = record.boostProgress;
        } else {
            world.del<core::StartBoostTag>(e);
            world.add<core::BoostTag>(e);
        }
    }
}

void beginBoost(ecs::World& world, const core::GameData& data, core::RecordData& record,
                const core::RecordViewData& view) {
    const core::Configuration& config = *data.config;
    record.isOnBoost = true;
    // A boost resumed after a restart keeps what was left of it and was counted already.
    if (record.time <= 0) {
        data.services->progress.boostCount += 1;
        record.time = config.recordingBoostTime;
    }
    showBoost(data, view, true);
    setBandSpeed(world, config.playersBoostAnimSpeed);
    data.sound->audioSorce->pitch = config.playersBoostMusicSpeed;
    data.sound->PlayOneShot(config.boostSound);
}

void boost(ecs::World& world, const core::GameData& data, float dt) {
    for (ecs::Entity e :
         world.each<ecs::Inc<core::RecordData, core::RecordViewData, core::BoostTag>>()) {
        core::RecordData& record = world.get<core::RecordData>(e);
        // A song that ends during a boost ends the boost with it.
        const bool finished = record.isOnRelese;
        if (!record.isOnBoost && !finished)
            beginBoost(world, data, record, world.get<core::RecordViewData>(e));
        // The first frame already counts against the time that beginBoost has just set.
        if (record.time > 0 && !finished) {
            record.time -= dt;
            // Written anew each frame, because RecordSongSystem clears it when it takes it.
            record.progressAdd = kBoostProgressPerFrame;
            continue;
        }
        record.time = 0;
        record.isOnBoost = false;
        // Undoes the speed and pitch set by beginBoost; the icon and flames are switched off by
        // drain.
        setBandSpeed(world, data.config->playersDefaultAnimSpeed);
        data.sound->audioSorce->pitch = 1;
        world.add<core::EndBoostTag>(e);
        world.del<core::BoostTag>(e);
    }
}

void drain(ecs::World& world, const core::GameData& data, float dt) {
    for (ecs::Entity e :
         world.each<ecs::Inc<core::RecordData, core::RecordViewData, core::EndBoostTag>>()) {
        core::RecordData& record = world.get<core::RecordData>(e);
        const core::RecordViewData& view = world.get<core::RecordViewData>(e);
        showBoost(data, view, false);
        if (record.boostProgress > 0) {
            // Empties a full bar in about a second. The upper bound matters too, as the last tap
            // can leave the level above 1, such as 1.07.
            record.boostProgress = std::clamp(record.boostProgress - dt, 0.0f, 1.0f);
            view.recordBoostProgress->value = record.boostProgress;
            continue;
        }
        record.boostProgress = 0;
        world.add<core::StartBoostTag>(e);
        world.del<core::EndBoostTag>(e);
    }
}

} // namespace

void RecordBoostSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    const float dt = data.engine->time().deltaTime;
    // While a song records, Space is a tap and presses no focused control.
    bool recording = false;
    for (ecs::Entity e : world.each<ecs::Inc<core::RecordData>>())
        recording = recording || !world.get<core::RecordData>(e).isOnRelese;
    data.engine->setSpaceTaps(recording);
    charge(world, data, dt);
    boost(world, data, dt);
    drain(world, data, dt);
}

} // namespace game
