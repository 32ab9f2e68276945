#pragma once
// The scene camera (its culling mask hides the crowd while the band page is open; its
// animator moves in while a song records) and the audio player with its two sources.

namespace core {
class CameraController;
}

namespace game {

class AudioHandler;
class Builder;

core::CameraController& buildCamera(const Builder& b);
AudioHandler& buildAudio(const Builder& b);

} // namespace game
