/*
 * Pays the income tick, refreshes the cash labels and launches coins from the crowd. A tick
 * arrives as AddCashTag on the play view; paying it removes the tag and arms a timer that carries
 * the next one. UpdateCashTag asks for a new rate, which is worked out after the payments, so a
 * tick in the same frame is still paid at the old rate. The cash and the rate live in the shared
 * progress.
 */
#include "economy/cash_system.hpp"

#include "core/bounded.hpp"
#include "core/components/economy.hpp"
#include "core/components/songs.hpp"
#include "core/components/ui.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "economy/crowd_body.hpp"
#include "locations/location_item_pos.hpp"
#include "songs/rec_menu.hpp"
#include "ui/shop_menu.hpp"

namespace game {
namespace {

constexpr float kTickSeconds = 1.0f;
// Coins start above the crowd member's head (y grows downwards on the stage).
const engine::Vec3 kCoinRise{0, -40, 0};

// The shop's pages and the song list show prices that follow cash.
bool pricesShown(const core::UIObjects& ui) {
    // Tells whether a price is on screen, so that a tick asks for a button refresh only when the
    // player could see the change.
    const ShopMenu& shop = *ui.shopMenu;
    for (const engine::Ref<engine::Object>& page :
         {shop.bandPage, shop.instrumPage, shop.locationPage})
        if (page->activeInHierarchy()) return true;
    return ui.recMenu->popUp->activeInHierarchy();
}

void sendCoins(ecs::World& world, const core::GameData& data, engine::Object& cashLabel) {
    const core::SceneObjects& stage = *data.scene;
    engine::Scene& scene = *data.engine;
    engine::Object& camera = data.camController->cam->object();
    for (const auto& slot : stage.crowd) {
        // A slot without a child has no crowd member yet, and child 0 is read just below.
        if (!slot || slot->object().childCount() == 0) continue;
        const engine::Vec3 p = slot->object().child(0).worldPosition() + kCoinRise;
        engine::Object& coin = stage.crowdParticle(camera);
        coin.setActive(false); // shown by the flight once its progress passes 0
        coin.setWorldPosition(p);
        // The random start is zero or negative, which staggers the coins: each stays hidden until
        // its progress passes 0.
        const float r = scene.random().range(-stage.crowdParticleSpeed, 0.0f);
        auto& flight = world.add<core::ParticleData>(world.newEntity());
        flight.particle = &coin;
        flight.startPos = p;
        flight.endPos = &cashLabel;
        flight.noiseCurve = stage.crowdParticleNoise;
        flight.scaleCurve = stage.crowdParticleScale;
        flight.noiseValue = scene.random().range(stage.crowdNoiseRand.x, stage.crowdNoiseRand.y);
        flight.scale = coin.transform().localScale;
        flight.t = r;
        // With sinc set, a coin that starts further back flies faster: a base speed of 2 and a
        // start of -0.5 give 2.5.
        flight.speedValue = stage.sinc ? stage.crowdParticleSpeed - r : stage.crowdParticleSpeed;
    }
}

// Sums what the bought decorations add to the income multiplier. A regular item counts its value
// once per level, a premium one just once: a regular 0.1 at level 3 and a premium 0.5 give 0.3 +
// 0.5 = 0.8.
float decorationBonus(const core::GameData& data) {
    const auto& levels = data.services->progress.locationItemsLevels;
    const auto& slots = data.scene->locationItemsPoses;
    float sum = 0;
    // Stops at the shorter list, since a fresh save can hold fewer levels than the venue has
    // slots; the missing ones count as not bought.
    for (std::size_t k = 0; k < slots.size() && k < levels.size(); ++k) {
        const int level = levels[k];
        if (level <= 0) continue;
        const LocationItemPos& slot = *slots[k];
        const float v = slot.itemLevelConfigs[0].value;
        sum += slot.premiumItem ? v : v * static_cast<float>(level);
    }
    return sum;
}

} // namespace

namespace {

// The rate the player is paid at, doubled while a doubled period runs.
std::string rateText(const core::Services& s, bool doubled) {
    const std::string rate =
        s.numberFormat.ConvertThousand(doubled ? 2 * s.progress.cashBySec : s.progress.cashBySec);
    return doubled ? s.language.tr("{0}/s ×2", rate) : s.language.tr("{0}/s", rate);
}

} // namespace

void CashSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    core::Services& s = *data.services;
    auto& views = world.pool<core::PlayViewData>();

    for (ecs::Entity e : world.each<ecs::Inc<core::PlayViewData, core::AddCashTag>>()) {
        // Income holds while a song records; the tick is paid right after the release.
        if (!world.filter<ecs::Inc<core::RecordData>>().empty()) continue;
        const core::PlayViewData& view = views.get(e);
        // The doubled period is a timer on the view entity itself, so its presence alone decides
        // the doubling.
        const bool doubled = world.has<core::Timer<core::X2Data>>(e);
        const double paid = doubled ? 2 * s.progress.cashBySec : s.progress.cashBySec;
        s.progress.cash = core::addCash(s.progress.cash, paid);
        // Adds the amount paid, not the new balance, so spending never lowers the total earned.
        s.progress.stats.cashEarned = core::addCash(s.progress.stats.cashEarned, paid);
        view.cash->text = s.numberFormat.ConvertThousand(s.progress.cash);
        view.cashByFan->text = rateText(s, doubled);

        world.del<core::AddCashTag>(e);
        // A timer that is already running is kept, so the entity never gets a second one and the
        // tick rate stays the same.
        if (!world.has<core::Timer<core::AddCashTag>>(e)) {
            auto& next = world.add<core::Timer<core::AddCashTag>>(e);
            next.delay = kTickSeconds;
            next.component = core::AddCashTag{};
        }

        ++currentSec;
        if (currentSec >= saveEverySec) s.saves.SavePoints();
        if (pricesShown(*data.ui)) world.add<core::UpdateButtonsTag>(world.newEntity());
        sendCoins(world, data, view.cash->object());
    }

    for (ecs::Entity e : world.each<ecs::Inc<core::PlayViewData, core::UpdateCashTag>>()) {
        // The 1 is the undecorated base: decorations worth 0.8 pass a multiplier of 1.8.
        s.progress.cashBySec = s.Income(decorationBonus(data) + 1);
        const core::PlayViewData& view = views.get(e);
        view.cash->text = s.numberFormat.ConvertThousand(s.progress.cash);
        // The income label would otherwise never show the rate it is there for.
        view.cashByFan->text = rateText(s, world.has<core::Timer<core::X2Data>>(e));
        world.del<core::UpdateCashTag>(e);
    }
}

} // namespace game
