/*
 * Switches an item's stage look after an upgrade, and stops reacting once the last look is shown.
 */
#include "band/item_view.hpp"

#include "band/items_list.hpp"
#include "core/tuning.hpp"
#include "ui/audio_handler.hpp"

namespace game {

void showItemStage(const core::GameData& data, ItemsList& list, int level) {
    auto& views = list.itemsViews;
    const int n = static_cast<int>(views.size());
    if (n == 0 || views.back()->activeSelf()) return;
    // With a change every 10 levels, level 25 gives look 2. A stage past the last look switches
    // nothing.
    const int stage = level / data.config->itemViewChangeLevel;
    if (stage < n)
        for (int j = 0; j < n; ++j)
            views[static_cast<std::size_t>(j)]->setActive(j == stage);
    list.dollarFX->play();
    data.sound->PlayOneShot(data.config->viewUpdateSound);
}

} // namespace game
