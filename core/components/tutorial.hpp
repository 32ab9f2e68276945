#pragma once
// The tutorial's steps.

#include "core/components/common.hpp"

namespace core {

struct StepData : iData {
    int step = 0;
};

} // namespace core
