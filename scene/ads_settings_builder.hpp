#pragma once
// The settings panel with the two ad switches and the play-screen button that opens it.

namespace engine {
class Object;
}

namespace game {

class AdsSettingsMenu;
class Builder;
class PlayMenu;

AdsSettingsMenu& buildAdsSettingsMenu(const Builder& b, engine::Object& canvas, PlayMenu& playMenu);

} // namespace game
