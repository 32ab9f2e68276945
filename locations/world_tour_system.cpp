/*
 * Runs the world tour's screens from the saved tour state. At start, init gives the menu its world
 * and writes the tour label. In each frame, run first plays a pending cheer, then rewrites the
 * menu while its tag exists, and last handles set-out requests. A set-out only raises a flag and
 * starts the fade; progress is not reset here.
 */
#include "locations/world_tour_system.hpp"

#include "core/caption.hpp"
#include "core/components/locations.hpp"
#include "core/game_data.hpp"
#include "core/save_keys.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "economy/play_menu.hpp"
#include "locations/tour_cheer.hpp"
#include "locations/world_tour_menu.hpp"
#include "platform/save_store.hpp"
#include "ui/audio_handler.hpp"
#include "ui/ui_controller.hpp"

#include <algorithm>
#include <string>

namespace game {
namespace {

constexpr float kFadeTime = 0.5f;

// sceneNumber counts from zero: with 5 venues this becomes true at 4.
bool atLastVenue(const core::Services& s) {
    return s.progress.sceneNumber + 1 >= s.saves.VenueCount();
}

std::string bonusText(const core::Services& s, double bonus) {
    return s.language.tr("×{0}", s.numberFormat.ConvertThousand(bonus));
}

void refreshMenu(const core::GameData& data, WorldTourMenu& menu) {
    const core::Services& s = *data.services;
    const core::WorldTour& tour = s.progress.tour;
    // The offered bonus is worked out from the fans of past tours and the current one together.
    // Taking the larger value keeps it from falling below what the player has: with a bonus of 3
    // and a computed 2.5, the menu shows 3.
    const double next =
        std::max(tour.bonus, core::TourBonusFor(data.config->tours,
                                                core::addCounts(tour.pastFans, s.progress.fans)));
    const int number = tour.number + 1;
    const double bonus = tour.bonus;
    // number is captured by value because it is a local of this call, while the services are
    // captured by reference and must outlive the caption.
    core::say(*menu.tourText,
              [&s, number] { return s.language.tr("Set out on tour {0}", number); });
    core::say(*menu.bonusText, [&s, bonus, next] {
        return s.language.tr("Fans and income {0} ➜ {1}", bonusText(s, bonus), bonusText(s, next));
    });
    // Needs at least one level config. The name is translated inside the lambda, so it follows the
    // language in use when the text is built.
    core::say(*menu.resetText, [&s, first = data.config->levelsConfigs[0].levelName] {
        return s.language.tr("The band starts over from {0} with one member: cash, fans, members, "
                             "items and venues begin again. The bonus stays for good.",
                             s.language.tr(first));
    });
    menu.Show(true);
}

void setOut(const core::GameData& data, WorldTourMenu& menu) {
    core::Services& s = *data.services;
    // A second press before the session ends, or a stale request after a move back, does
    // nothing.
    if (s.progress.tour.setOut || !atLastVenue(s)) return;
    // Nothing here clears the flag again, so from now on further requests stop at the check above.
    s.progress.tour.setOut = true;
    menu.goButton->interactable = false;
    data.ui->gameFade->Show(true, kFadeTime);
    data.sound->PlayEffect(data.sound->moveClip);
}

} // namespace

void WorldTourSystem::init(ecs::Systems& systems) {
    const core::GameData& data = systems.shared<core::GameData>();
    // The menu's buttons post into this world, so it must be set before the player can press them.
    data.ui->worldTourMenu->world = &systems.world();
    const core::Services& s = *data.services;
    const core::WorldTour& tour = s.progress.tour;
    engine::Text& label = *data.ui->playMenu->tour;
    core::say(label, [&s, number = tour.number, bonus = tour.bonus] {
        return s.language.tr("Tour {0} · {1}", number, bonusText(s, bonus));
    });
    // The first tour has nothing to tell yet.
    label.object().setActive(tour.number > 1);
}

void WorldTourSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    core::Services& s = *data.services;
    WorldTourMenu& menu = *data.ui->worldTourMenu;

    core::WorldTour& tour = s.progress.tour;
    if (tour.justStarted) {
        // Cleared in memory so that the next frame does not cheer again, and in the store so that
        // the next start does not either.
        tour.justStarted = false;
        data.store->saveBool(core::save_key::tourStart, false);
        data.ui->tourCheer->Cheer(
            s.language.tr("🌍 World tour {0}!", tour.number),
            s.language.tr("Fans and income {0} for good", bonusText(s, tour.bonus)));
        data.sound->PlayEffect(data.sound->bonusClip);
    }

    // The tag stays while the menu is open, so the text is rewritten each frame and the bonus
    // follows the growing fan count.
    for ([[maybe_unused]] ecs::Entity e : world.each<ecs::Inc<core::WorldTourMenuTag>>())
        refreshMenu(data, menu);

    for (ecs::Entity e : world.each<ecs::Inc<core::WorldTourTag>>()) {
        // Removing the menu tags ends the refresh from the next frame on.
        for (ecs::Entity open : world.each<ecs::Inc<core::WorldTourMenuTag>>())
            world.delEntity(open);
        setOut(data, menu);
        // The request goes even when setOut did nothing, so it is not tried again at a later
        // venue.
        world.delEntity(e);
    }
}

} // namespace game
