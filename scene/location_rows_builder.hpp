#pragma once
// The shop's venue rows: a card per decoration slot, two to a line on the venue page. The
// regular and the premium row templates are linked into the menu holder, which clones them.

namespace core {
class UIObjects;
}

namespace game {

void bindLocationRowTemplates(core::UIObjects& ui);

} // namespace game
