#pragma once
// Scene effects and the number style of the texts.

#include "core/components/common.hpp"
#include "core/enums.hpp"

namespace core {

struct ParticleData : iData {
    engine::Curve noiseCurve;
    engine::Curve scaleCurve;
    ObjectRef particle;
    float noiseValue = 0;
    float speedValue = 0;
    float t = 0;
    engine::Vec3 scale;
    engine::Vec3 startPos;
    ObjectRef endPos;
};

struct RotatorData : iData {
    ObjectRef transform;
    engine::Vec3 axis;
};

// The player chose another way of writing numbers: the texts that show one in the style
// before are written anew.
struct NumberStyleChangedData : iData {
    NumberStyle before = NumberStyle::thousands;
    // The decimal separator before, when a new language changed it; empty: the same.
    std::string beforeSeparator;
};

} // namespace core
