#include "app/dump.hpp"

#include "app/ads_dump.hpp"
#include "app/game_session.hpp"
#include "core/components/band.hpp"
#include "core/components/economy.hpp"
#include "core/components/rewards.hpp"
#include "core/components/songs.hpp"
#include "core/ecs_startup.hpp"
#include "core/save_keys.hpp"
#include "core/ui_objects.hpp"
#include "economy/welcome_back_menu.hpp"
#include "platform/save_store.hpp"
#include "rewards/bonus_menu.hpp"
#include "songs/rec_menu.hpp"
#include "songs/song_level_button.hpp"
#include "tutorial/tutorial.hpp"
#include "ui/ui_controller.hpp"

#include <fmt/format.h>
#include <string>

namespace app {

nlohmann::json jsonFloat(float value) {
    return std::stod(fmt::format("{}", value));
}

namespace {

nlohmann::json progress(const core::Services& s) {
    return {{"cash", s.progress.cash},
            {"fans", s.progress.fans},
            {"popularity", s.progress.popularity},
            {"cashBySec", s.progress.cashBySec},
            {"sceneNumber", s.progress.sceneNumber},
            {"levelNumber", s.progress.levelNumber},
            {"scenesCount", s.saves.VenueCount()},
            {"songsLevel", s.progress.songsLevel},
            {"boostCount", s.progress.boostCount},
            {"locationItemsLevels", s.progress.locationItemsLevels},
            {"tour", s.progress.tour.number},
            {"tourBonus", s.progress.tour.bonus}};
}

// Band members in PlayerType order, as the game loaded them.
nlohmann::json members(ecs::World& world) {
    nlohmann::json out = nlohmann::json::array();
    auto& players = world.pool<core::PlayerData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::PlayerData>>()) {
        const core::PlayerData& p = players.get(e);
        out.push_back({{"type", core::name(p.playerType)},
                       {"active", world.has<core::ActiveTag>(e)},
                       {"instrumLevel", p.instrumLevel},
                       {"styleLevel", p.styleLevel}});
    }
    return out;
}

// The play screen's labels, as the player reads them.
nlohmann::json playTexts(ecs::World& world) {
    nlohmann::json out = nlohmann::json::object();
    auto& views = world.pool<core::PlayViewData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::PlayViewData>>()) {
        const core::PlayViewData& v = views.get(e);
        const std::pair<const char*, const engine::Ref<engine::Text>*> labels[] = {
            {"cash", &v.cash},
            {"fans", &v.fans},
            {"cashByFan", &v.cashByFan},
            {"popularity", &v.popularity}};
        for (const auto& [key, text] : labels)
            if (*text) out[key] = (*text)->text;
    }
    return out;
}

// The recording in progress: its level, seconds recorded of its duration, the boost bar and
// which boost phase runs ("none" without a recording, "finished" once it waits for release).
nlohmann::json recording(ecs::World& world) {
    for (ecs::Entity e : world.each<ecs::Inc<core::RecordData, core::RecordViewData>>()) {
        const core::RecordData& r = world.get<core::RecordData>(e);
        const auto& content = world.get<core::RecordViewData>(e).levelContent;
        const auto* level = content->child(r.songLevel).get<game::SongLevelButton>();
        std::string phase = "charging";
        if (r.isOnRelese)
            phase = "finished";
        else if (world.has<core::BoostTag>(e))
            phase = "boosting";
        else if (world.has<core::EndBoostTag>(e))
            phase = "draining";
        return {{"songLevel", r.songLevel},
                {"progress", jsonFloat(r.progress)},
                {"duration", jsonFloat(level->GetValue())},
                {"boostProgress", jsonFloat(r.boostProgress)},
                {"boostTime", jsonFloat(r.time)},
                {"phase", phase}};
    }
    return {{"phase", "none"}};
}

// What shows of a boost: the icon on the boost bar lit and pulsing, the flames on stage.
nlohmann::json boostLook(GameSession& session) {
    const engine::Animation& icon = *session.mainScene().ui->recMenu->boostAnimIcon;
    const auto* image = icon.object().get<engine::Image>();
    bool flames = false;
    for (const auto& fx : session.mainScene().stage->recordBoostFX)
        flames = flames || fx->playing;
    return {{"icon", image && image->enabled}, {"pulsing", icon.playing}, {"flames", flames}};
}

// The doubled cash: "normal", "doubled" (after an ad), "free" (ads off) or "cooldown", and
// the seconds left of the running period.
nlohmann::json doubledCash(ecs::World& world) {
    for (ecs::Entity e : world.each<ecs::Inc<core::PlayViewData>>()) {
        if (world.has<core::Timer<core::X2Data>>(e)) {
            const auto& t = world.get<core::Timer<core::X2Data>>(e);
            const bool free = t.component && t.component->isOnPouse;
            return {{"state", free ? "free" : "doubled"}, {"remaining", jsonFloat(t.delay)}};
        }
        if (world.has<core::Timer<core::X2FreeData>>(e))
            return {{"state", "cooldown"},
                    {"remaining", jsonFloat(world.get<core::Timer<core::X2FreeData>>(e).delay)}};
    }
    return {{"state", "normal"}, {"remaining", 0}};
}

// The first-run tutorial: the last step asked for, the saved checkpoint, what is dimmed, shown
// and lifted above the dimmer.
nlohmann::json tutorial(GameSession& session) {
    const game::Tutorial& t = *session.mainScene().ui->tutorial;
    platform::SaveStore& store = *session.startup().store;
    nlohmann::json tips = nlohmann::json::array();
    for (const auto* tip :
         {&t.helloPage, &t.firstSongTooltip, &t.recTooltip, &t.funsTooltip, &t.cashTooltip,
          &t.styleTooltip, &t.styleBuyTooltip, &t.popularityTooltip, &t.inviteTooltip,
          &t.inviteSecPlayerTooltip, &t.finalTooltip})
        if ((*tip)->object().activeInHierarchy() && (*tip)->object().child(0).activeSelf())
            tips.push_back((*tip)->object().name());
    nlohmann::json hands = nlohmann::json::array();
    for (const auto* hand : {&t.handFirst, &t.handRec, &t.handShop, &t.handStyle, &t.handInvite})
        if ((*hand)->activeSelf()) hands.push_back((*hand)->name());
    nlohmann::json lifted = nlohmann::json::array();
    for (const engine::Object* o : t.overlayParent->children())
        lifted.push_back(o->name());
    return {{"active", t.isActive},
            {"step", t.step},
            {"checkpoint", store.loadInt(core::save_key::tutor, 0)},
            {"isFirst", store.loadBool(core::save_key::isFirst, true)},
            {"upgradeStyle", t.upgradeStyle},
            {"dimmed", t.dimed->activeSelf()},
            {"dimmerTakesTaps", t.dimed->get<engine::Image>()->raycastTarget},
            {"tips", tips},
            {"hands", hands},
            {"lifted", lifted}};
}

// Bonus boxes: one armed (seconds until due), the button offered, the pop-up open, the boxes
// whose content is held.
// Earnings while away: the welcome-back panel, what it offers, and the times of the last save
// before this run and of the latest one (minutes since the epoch, -1 for none).
nlohmann::json away(GameSession& session) {
    const game::WelcomeBackMenu& menu = *session.mainScene().ui->welcomeBackMenu;
    return {{"shown", menu.IsShown()},
            {"earnings", jsonFloat(menu.earnings)},
            {"lastSavedMinute", session.services().progress.lastSavedMinute},
            {"savedAt", session.startup().store->loadInt(core::save_key::savedAt, -1)}};
}

nlohmann::json bonus(GameSession& session, ecs::World& world) {
    const game::BonusMenu& menu = *session.mainScene().ui->bonusMenu;
    nlohmann::json due = nullptr;
    for (ecs::Entity e : world.each<ecs::Inc<core::Timer<core::BonusTag>>>())
        due = jsonFloat(world.get<core::Timer<core::BonusTag>>(e).delay);
    return {{"armed", world.filter<ecs::Inc<core::Timer<core::BonusTag>>>().count()},
            {"due", due},
            {"offered", menu.bonusButton->object().activeInHierarchy()},
            {"open", menu.object().child(0).activeInHierarchy()},
            {"held", world.filter<ecs::Inc<core::BonusData>>().count()}};
}

} // namespace

nlohmann::json dumpState(GameSession& session) {
    const engine::Time& time = session.scene().time();
    nlohmann::json out = {{"frame", time.frame}, {"time", std::stod(fmt::format("{}", time.time))}};
    out.update(progress(session.services()));
    out["ads"] = dumpAds(session);
    if (ecs::World* world = session.world()) {
        out["members"] = members(*world);
        out["texts"] = playTexts(*world);
        out["recording"] = recording(*world);
        out["boost"] = boostLook(session);
        out["x2"] = doubledCash(*world);
        out["tutorial"] = tutorial(session);
        out["bonus"] = bonus(session, *world);
        out["away"] = away(session);
    }
    return out;
}

} // namespace app
