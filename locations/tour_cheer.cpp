/*
 * Shows the banner and counts its time down by frame time; a Cheer during another one starts the
 * full time again.
 */
#include "locations/tour_cheer.hpp"

namespace game {

void TourCheer::Cheer(const std::string& titleText, const std::string& lineText) {
    title->text = titleText;
    line->text = lineText;
    banner->setActive(true);
    if (auto* drop = banner->get<engine::Animation>()) drop->play();
    for (const auto& burst : confetti)
        if (burst) burst->play();
    left_ = showFor;
}

void TourCheer::update() {
    // Zero or less means no banner is running.
    if (left_ <= 0) return;
    left_ -= scene().time().deltaTime;
    if (left_ <= 0) banner->setActive(false);
}

} // namespace game
