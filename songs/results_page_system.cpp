#include "songs/results_page_system.hpp"

#include "core/bounded.hpp"
#include "core/components/economy.hpp"
#include "core/components/songs.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

void refreshDisplays(ecs::World& world) {
    for (ecs::Entity v : world.each<ecs::Inc<core::PlayViewData>>()) {
        if (!world.has<core::UpdateFunTag>(v)) world.add<core::UpdateFunTag>(v);
        if (!world.has<core::UpdateCashTag>(v)) world.add<core::UpdateCashTag>(v);
    }
}

void animate(ecs::World& world, core::Services& s, float dt) {
    for (ecs::Entity e : world.each<ecs::Inc<core::ResultsPageData, core::RecordViewData>>()) {
        core::ResultsPageData& r = world.get<core::ResultsPageData>(e);
        if (r.progress >= r.time) {
            world.del<core::ResultsPageData>(e);
            // The release saved the fans before the gain; keep the gain too.
            s.saves.SavePoints();
            s.saves.CommitStep();
            continue;
        }
        r.progress += dt;
        const float t = std::clamp(r.progress / r.time, 0.0f, 1.0f);
        const core::Count gain = r.newFansCount - r.fansBase;
        // To the nearest fan: a frame's share of the gain is rarely whole.
        const core::Count reached = core::toCount(std::round(static_cast<double>(gain) * t));
        s.progress.fans = core::addCounts(r.fansBase, reached);
        core::RecordViewData& view = world.get<core::RecordViewData>(e);
        view.addFans = gain;
        view.allFansResult->text = s.numberFormat.ConvertThousand(static_cast<double>(reached));
        view.playersFansResult->text =
            s.numberFormat.ConvertThousand(static_cast<double>(s.progress.fans));
        refreshDisplays(world);
    }
}

// Doubling continues from where the fans are now. When the first animation still runs, it is
// stretched to twice its gain at the point it has reached, so the reward is never lost and the
// entity never carries two animations.
void doubleGain(ecs::World& world, core::Services& s, float fillingTime) {
    for (ecs::Entity x : world.each<ecs::Inc<core::X2FansTag>>()) {
        world.delEntity(x);
        for (ecs::Entity e : world.each<ecs::Inc<core::RecordViewData>>()) {
            if (world.has<core::ResultsPageData>(e)) {
                core::ResultsPageData& r = world.get<core::ResultsPageData>(e);
                const float reached = std::clamp(r.progress / r.time, 0.0f, 1.0f);
                s.progress.stats.fansEarned =
                    core::addCounts(s.progress.stats.fansEarned, r.newFansCount - r.fansBase);
                r.newFansCount = core::addCounts(r.newFansCount, r.newFansCount - r.fansBase);
                r.progress = 0.5f * reached * fillingTime;
                r.time = fillingTime;
                continue;
            }
            const core::Count addFans = world.get<core::RecordViewData>(e).addFans;
            auto& r = world.add<core::ResultsPageData>(e);
            r.progress = 0.5f * fillingTime;
            r.time = fillingTime;
            s.progress.stats.fansEarned = core::addCounts(s.progress.stats.fansEarned, addFans);
            r.newFansCount = core::addCounts(s.progress.fans, addFans);
            r.fansBase = core::addCounts(s.progress.fans, -addFans);
        }
    }
}

} // namespace

void ResultsPageSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    core::Services& s = *data.services;
    animate(world, s, data.engine->time().deltaTime);
    doubleGain(world, s, data.config->funsBaseFillingTime);
}

} // namespace game
