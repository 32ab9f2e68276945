/*
 * Turns the two bars' normalized values into captions every frame, in the scene's current
 * language.
 */
#include "ui/record_bar_labels.hpp"

#include "core/caption.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Rounds down so that 100 appears only for a full bar: 0.996 gives 99. Shares outside 0 to 1 are
// clamped first.
int percent(float share) {
    return static_cast<int>(std::floor(std::clamp(share, 0.0f, 1.0f) * 100));
}

} // namespace

std::string RecordingLabel(const core::Language& language, float progress) {
    return language.tr("🎙 RECORDING {0}%", percent(progress));
}

std::string BoostLabel(const core::Language& language, float charge, bool boosting) {
    // A running boost wins over any charge, and the invitation to tap shows only at zero charge.
    if (boosting) return language.tr("🔥 BOOST!");
    if (charge <= 0) return language.tr("⚡ TAP TO BOOST");
    return language.tr("⚡ BOOST {0}%", percent(charge));
}

void RecordBarLabels::update() {
    const core::Language& language = core::languageOf(object().scene());
    recordingLabel->text = RecordingLabel(language, recording->normalized());
    boostLabel->text = BoostLabel(language, boost->normalized(), boostIcon && boostIcon->enabled);
}

} // namespace game
