/*
 * Creates the camera and audio objects at the top level of the scene, then points their controller
 * components at the parts they drive.
 */
#include "scene/camera_builder.hpp"

#include "core/ui_objects.hpp"
#include "scene/builder.hpp"
#include "ui/audio_handler.hpp"

namespace game {

core::CameraController& buildCamera(const Builder& b) {
    // Without a parent the position is not relative to anything, so half the 540 × 960 canvas,
    // (270, 480), is what centres the camera on it.
    engine::Object& o =
        b.node("MainCamera", nullptr, {engine::kCanvasWidth / 2, engine::kCanvasHeight / 2},
               {engine::kCanvasWidth, engine::kCanvasHeight});
    auto& controller = o.add<core::CameraController>();
    controller.cam = &o.add<engine::Camera>();
    auto& anim = o.add<engine::Animator>();
    anim.controller = "CameraRig";
    anim.setBool("Rec", false);
    controller.camAnim = &anim;
    return controller;
}

AudioHandler& buildAudio(const Builder& b) {
    engine::Object& o = b.node("Audio", nullptr);
    auto& audio = o.add<AudioHandler>();
    o.add<engine::AudioListener>();
    // Each source has its own child object, so the looping music and the sound effects have
    // separate settings.
    auto& music = b.node("Music", &o).add<engine::AudioSource>();
    music.loop = true;
    music.music = true;
    audio.audioSorce = &music;
    audio.soundsSorce = &b.node("Sounds", &o).add<engine::AudioSource>();
    audio.buyClip = "buy";
    audio.moveClip = "venue_move";
    audio.bonusClip = "bonus_reward";
    audio.x2Clip = "cash_x2";
    audio.freeCashClip = "free_cash";
    return audio;
}

} // namespace game
