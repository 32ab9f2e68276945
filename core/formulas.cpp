/*
 * Multiplies out a price, which is 0 at level 0, and an income, passed through addCash from 0.
 */
#include "core/formulas.hpp"

namespace core {

float CostFormula(float baseCost, int level, float coef) {
    return (static_cast<float>(level) * baseCost) * coef;
}

double CashBySecFormula(double bonusSum, Count fans, double cashLocationAddCoef) {
    return addCash(0, (static_cast<double>(fans) * bonusSum) * cashLocationAddCoef);
}

} // namespace core
