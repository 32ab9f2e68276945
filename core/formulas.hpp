#pragma once
// The economy's two formulas: the price of a step and the income of the fans.

#include "core/bounded.hpp"

namespace core {

// (level × baseCost) × coef, in 32-bit floats.
float CostFormula(float baseCost, int level, float coef);
// (fans × bonusSum) × cashLocationAddCoef, in doubles.
double CashBySecFormula(double bonusSum, Count fans, double cashLocationAddCoef);

} // namespace core
