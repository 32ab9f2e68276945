/*
 * Turns presses in the guided run into step requests and analytics events. An operation queues its
 * step through MakeStep, for TutorSystem to perform later, and reports the step just finished, so
 * asking for step 2 reports number 1. The rest keeps a record of run-time press listeners by key
 * and event, which lets one step take off what another added.
 */
#include "tutorial/tutorial.hpp"

#include "core/components/tutorial.hpp"
#include "core/services.hpp"
#include "platform/analytics.hpp"

#include <algorithm>

namespace game {

// Changes step at once but leaves the work to the entity. Two calls before the next TutorSystem
// pass leave two requests waiting and step at the later number.
void Tutorial::MakeStep(int i) {
    if (!isActive) return;
    step = i;
    world->add<core::StepData>(world->newEntity()).step = i;
}

void Tutorial::Analytics(const std::string& stepName, int number) {
    analytics->reportEvent("tutorial_step", {{"step", stepName}, {"step_number", number}});
    analytics->sendEventsBuffer();
}

void Tutorial::FirstToolTip() {
    if (!isActive) return;
    MakeStep(1);
    Analytics("00_start", 0);
}

void Tutorial::OpenSongSelectionPage() {
    if (!isActive) return;
    MakeStep(2);
    Analytics("01_new_song_tooltip", 1);
}

void Tutorial::OpenRecordingPage() {
    if (!isActive) return;
    // After the first release the same button leads into the second recording.
    if (services->progress.fans != 0) {
        // Without the return below, step 3 would be queued behind step 11.
        OpenRecordingPage2();
        return;
    }
    MakeStep(3);
    Analytics("02_song_level_selection", 2);
}

// Needs no check of its own, since MakeStep has one, and reports nothing to analytics.
void Tutorial::ClickInRec() {
    MakeStep(30);
}

void Tutorial::RecResult() {
    OpenFansInfoPage();
}

void Tutorial::OpenFansInfoPage() {
    if (!isActive) return;
    MakeStep(4);
    Analytics("03_song_recording", 3);
}

void Tutorial::OpenCashInfoPage() {
    if (!isActive) return;
    MakeStep(5);
    Analytics("04_fans_tooltip", 4);
}

void Tutorial::OpenStyleButtonPage() {
    if (!isActive || upgradeStyle != 0) return;
    MakeStep(6);
    Analytics("05_cash_tooltip", 5);
}

void Tutorial::OpenStyleBuyPage() {
    if (!isActive || upgradeStyle != 0) return;
    MakeStep(7);
    Analytics("06_band_upgrade_tooltip", 6);
}

void Tutorial::OpenPopularityPage() {
    if (!isActive) return;
    MakeStep(8);
    Analytics("07_upgrade_style", 7);
}

void Tutorial::EnableRecording() {
    if (!isActive) return;
    MakeStep(9);
    Analytics("08_popularity_tooltip", 8);
}

void Tutorial::OpenSongSelectionPage2() {
    if (!isActive) return;
    MakeStep(10);
    Analytics("09_main_page", 9);
}

void Tutorial::OpenRecordingPage2() {
    if (!isActive) return;
    MakeStep(11);
    Analytics("10_song_level_selection", 10);
}

void Tutorial::RecResult2() {
    if (!isActive) return;
    MakeStep(12);
    Analytics("11_song_recording", 11);
}

void Tutorial::ShowInvitePage() {
    if (!isActive) return;
    MakeStep(13);
    Analytics("12_song_level_selection", 12);
}

void Tutorial::SecPlayerInvited() {
    if (!isActive) return;
    MakeStep(14);
    Analytics("13_new_player_tooltip", 13);
}

void Tutorial::StartPouse() {
    if (!isActive) return;
    scene().start(Pause(0.5f), &object());
    Analytics("14_player_invited", 14);
}

// The tutorial's state is tested again after the wait, inside MakeStep, so one that ended
// meanwhile shows no tooltip.
engine::Routine Tutorial::Pause(float seconds) {
    co_await engine::seconds(seconds);
    ShowFinalTooltip();
}

void Tutorial::ShowFinalTooltip() {
    MakeStep(150);
}

void Tutorial::HideFinalTooltip() {
    if (!isActive) return;
    MakeStep(15);
    analytics->reportEvent("tutorial_is_over");
    analytics->sendEventsBuffer();
}

void Tutorial::AddListener(engine::Button& button, const std::string& key,
                           std::function<void()> fn) {
    if (HasListener(button, key)) return;
    const std::shared_ptr<engine::Event> event = button.eventHandle();
    // The stored handle is weak, so this list does not keep the event of a destroyed button alive;
    // the id is what remove needs later.
    listeners_.push_back({event, key, event->add(std::move(fn))});
}

void Tutorial::AddListener(engine::Button& button, const std::string& key, void (Tutorial::*op)()) {
    // Holds a checked reference instead of a bare this, so a press after the tutorial object is
    // gone does nothing.
    AddListener(button, key, [tutorial = self(), op] {
        if (Tutorial* t = tutorial.get()) (t->*op)();
    });
}

// The record goes even when its event no longer exists; only the call to remove is skipped then.
void Tutorial::RemoveListener(const std::string& key) {
    std::erase_if(listeners_, [&](const Listener& l) {
        if (l.key != key) return false;
        if (const auto event = l.event.lock()) event->remove(l.id);
        return true;
    });
}

bool Tutorial::HasListener(const engine::Button& button, const std::string& key) const {
    const std::shared_ptr<engine::Event> event = button.eventHandle();
    // Compares events, not buttons, so two buttons sharing one event count as the same place. An
    // expired record locks to null and matches no live event.
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.key == key && l.event.lock() == event; });
}

void Tutorial::MoveUnder(engine::Object& object, engine::Object& parent) {
    // Has to be read before the parent changes. A control at local x 20 under a parent at 100
    // stands at 120; under a parent at 30 it would jump to 50 if the position were not set again.
    const engine::Vec3 at = object.worldPosition();
    object.setParent(&parent);
    object.setWorldPosition(at);
}

} // namespace game
