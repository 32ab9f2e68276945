/*
 * Writes the two sliders' values into their labels on every update, as whole percentages between 0
 * and 100.
 */
#include "ui/record_bar_labels.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

int percent(float share) {
    // Rounding down keeps 100% for a full bar: 0.999 still reads 99%.
    return static_cast<int>(std::floor(std::clamp(share, 0.0f, 1.0f) * 100));
}

} // namespace

std::string RecordingLabel(float progress) {
    return "🎙 RECORDING " + std::to_string(percent(progress)) + "%";
}

std::string BoostLabel(float charge, bool boosting) {
    // A running boost wins over the charge, whatever the bar holds.
    if (boosting) return "🔥 BOOST!";
    if (charge <= 0) return "⚡ TAP TO BOOST";
    return "⚡ BOOST " + std::to_string(percent(charge)) + "%";
}

void RecordBarLabels::update() {
    recordingLabel->text = RecordingLabel(recording->normalized());
    boostLabel->text = BoostLabel(boost->normalized(), boostIcon && boostIcon->enabled);
}

} // namespace game
