/*
 * Keeps its own copy of the two ad switches while the panel is in use. Show loads the copy from
 * the adapter, a toggle flips one value, and Post sends both as a request entity and redraws the
 * captions.
 */
#include "rewards/ads_settings_menu.hpp"

#include "core/caption.hpp"
#include "core/components/rewards.hpp"
#include "core/language.hpp"
#include "rewards/ads_handler.hpp"

namespace game {
void AdsSettingsMenu::Show() {
    part_ = ads->IsPartEnabled();
    other_ = ads->IsEnabled();
    Refresh();
    object().child(0).setActive(true);
}

void AdsSettingsMenu::Close() {
    object().child(0).setActive(false);
}

void AdsSettingsMenu::TogglePart() {
    part_ = !part_;
    Post();
}

void AdsSettingsMenu::ToggleOther() {
    other_ = !other_;
    Post();
}

void AdsSettingsMenu::Post() {
    auto& request = world->add<core::AdsEnableData>(world->newEntity());
    // Both switches go into each request, so the last one posted matches the panel even after
    // several quick toggles.
    request.isAdsPartEnabled = part_;
    request.isAdsOtherEnabled = other_;
    Refresh();
}

void AdsSettingsMenu::Refresh() {
    core::sayWords(*partText, part_ ? core::words("Interstitials and banner: On")
                                    : core::words("Interstitials and banner: Off"));
    core::sayWords(*otherText, other_ ? core::words("All ads: On") : core::words("All ads: Off"));
}

} // namespace game
