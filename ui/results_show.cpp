/*
 * Plays the confetti and star animations when enabled, then on updates re-centres the active stars
 * and bounces the fans number when its text changes.
 */
#include "ui/results_show.hpp"

namespace game {

void ResultsShow::onEnable() {
    // The page is made before the game starts; only a real release celebrates.
    if (!attached() || scene().time().frame == 0) return;
    for (const auto& burst : confetti)
        if (burst) burst->play();
    if (stars)
        for (engine::Object* star : stars->children())
            if (auto* pop = star->get<engine::Animation>()) pop->play();
    // Remembering the text already there keeps the first update from bouncing for it.
    shownFans_ = fans ? fans->text : "";
}

void ResultsShow::update() {
    if (stars) {
        int shown = 0;
        for (const engine::Object* star : stars->children())
            shown += star->activeSelf() ? 1 : 0;
        // Three active stars at step 46 land at -46, 0 and 46; two land at -23 and 23.
        float x = -starStep * static_cast<float>(shown - 1) / 2;
        for (engine::Object* star : stars->children())
            if (star->activeSelf()) {
                star->transform().localPosition.x = x;
                x += starStep;
            }
    }
    if (!fans || fans->text == shownFans_) return;
    shownFans_ = fans->text;
    if (fansBounce) fansBounce->play();
}

} // namespace game
