#pragma once
// What a player's pointer meets on the screen as it stands: controls it cannot press, and
// stage pieces hidden under the screen's controls and panels.
//
// A window or backdrop as wide as the screen (the song list, the shop window, the dim behind a
// pop-up, the tutorial's dimmer, a test ad) puts away what it covers while it is open: what
// lies under one is not shown.

#include "platform/engine.hpp"

#include <string>
#include <vector>

namespace testing_support {

// Every shown control that a press could reach (active, enabled, interactable, not switched
// off by a canvas group) takes a press at its centre: the centre is on the screen, the hit
// test there finds the control, and no panel is drawn over it. One line per fault.
std::vector<std::string> unreachableControls(const engine::Scene& scene);

// Where the keyboard's focus ring goes wrong: a control it stops at that lies under a dimmer, a
// window or a panel, and a control the pointer can press that the ring never reaches. One line
// per fault.
std::vector<std::string> focusFaults(const engine::Scene& scene);

// Stage pieces that are shown and lie, even in part, under a shown screen element (a control,
// a panel or a label; pictures such as flying coins pass). Screen elements are the objects
// outside the roots of the pieces. One line per fault.
std::vector<std::string> coveredStagePieces(const engine::Scene& scene,
                                            const std::vector<const engine::Object*>& pieces);

// Band figures on the stage that overlap one another or leave the picture: a figure is the
// box around everything it draws (its pictures and shown panels, the light behind it and the
// shadow under it included). One line per fault.
std::vector<std::string> crowdedFigures(const std::vector<const engine::Object*>& figures);

// The shown, reachable control nearest to a point (0 inside it); null when none.
const engine::Object* nearestControl(const engine::Scene& scene, engine::Vec2 point);

engine::Vec2 centre(const engine::Rect& r);

} // namespace testing_support
