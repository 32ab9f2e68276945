#pragma once
// A shop row whose item can be raised, by the player's press or by a bonus box: the row knows
// which request raises it, so whoever grants a raise needs no list of the kinds of rows.

namespace core {

class UpgradeableRow {
public:
    virtual ~UpgradeableRow() = default;
    // Posts the request that raises the row's item by `levels`; a granted raise costs nothing.
    virtual void PostUpgrade(int levels, bool granted) = 0;
};

} // namespace core
