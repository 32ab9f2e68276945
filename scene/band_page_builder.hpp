#pragma once
// The band page's contents: one entry per band member in member kind order, and the two
// member panels (invitation, hired member) whose references the shop menu keeps.

namespace core {
struct Tuning;
}

namespace game {

class Builder;
struct ShopParts;

void buildBandPage(const Builder& b, const ShopParts& shop, const core::Tuning& tuning);

} // namespace game
