#pragma once
// The first-run tutorial's layer above every menu: the dimmer, the parent that lifts controls
// above it, the hello page, the tooltips with their controls and the pointing hands; the
// recording hint rides on the boost panel. Binds the tutorial to the controls it points at.

namespace engine {
class Object;
}

namespace game {

class Builder;
class Tutorial;
struct PlayMenuParts;
struct RecPageParts;
struct RecMenuParts;
struct ShopParts;

Tutorial& buildTutorial(const Builder& b, engine::Object& canvas, const PlayMenuParts& play,
                        const RecPageParts& recPage, const RecMenuParts& rec,
                        const ShopParts& shop);

} // namespace game
