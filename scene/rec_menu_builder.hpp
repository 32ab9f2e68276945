#pragma once
// The recording menu in two layers: the recording page (record button, recording and boost
// bars, stop control) sits with the play screen below the shop; the song list and the results
// page are built later so that they cover the shop. The song level template is bound into the
// session's tuning here.

namespace core {
struct Tuning;
}
namespace engine {
class Button;
class Object;
struct Vec2;
} // namespace engine

namespace game {

class Builder;
class PlayMenu;
class RecMenu;

struct RecPageParts {
    engine::Object& recPage;
    engine::Object& recButtonParent;
    engine::Button& recButton;
    engine::Object& recordBar; // shown while a song records
    engine::Object& boostParent;
    engine::Object& boostMenu;
    engine::Object& adsRecStopButtons;
    engine::Button& stopButton;
};

struct RecMenuParts {
    RecMenu& menu;
    engine::Object& songButtons; // parent of the song level buttons
    engine::Button& songsClose;
    engine::Button& resultContinueButton;
    engine::Button& resultsX2Button;
};

// Where the create button of the song list's row `index` sits, in canvas pixels.
engine::Vec2 songCreateButtonAt(int index);

RecPageParts buildRecPage(const Builder& b, engine::Object& canvas);
RecMenuParts buildRecMenu(const Builder& b, engine::Object& canvas, core::Tuning& tuning,
                          const RecPageParts& page, PlayMenu& playMenu);

} // namespace game
