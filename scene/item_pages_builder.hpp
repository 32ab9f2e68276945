#pragma once
// The item page's contents: the instrument and style page templates, their row templates
// (regular and premium) bound into UIObjects, and the graphics of the two tabs.

namespace core {
class SceneObjects;
class UIObjects;
} // namespace core

namespace game {

class Builder;
struct ShopParts;

void buildItemPages(const Builder& b, const ShopParts& shop, core::UIObjects& ui);

// The last look of each member's first style item (the outfit) brings its own dance.
void addDanceLooks(const core::SceneObjects& stage);

} // namespace game
