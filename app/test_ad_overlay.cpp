/*
 * Builds the test ad and its banner as hidden scene objects, then on each update copies the
 * service's view into their texts, colour and visibility. Presses go the other way: the two
 * buttons call the service, and the overlay shows the result at a later update. The component and
 * both button handlers hold the service by reference, so it must outlive the scene. The builder
 * fills the component's references before it returns, and update() uses them unchecked.
 */
#include "app/test_ad_overlay.hpp"

#include "core/caption.hpp"
#include "scene/builder.hpp"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace app {
namespace {

using game::Builder;
using game::Palette;

constexpr engine::Vec2 kBannerSize{320, 50};

int wholeSeconds(double remaining) {
    // Rounds up, so 4.2 shows as 5 and 0 is reached only at the end. The tiny subtraction absorbs
    // floating-point error: 3.0000000001 shows as 3, not 4.
    return static_cast<int>(std::ceil(remaining - 1e-9));
}

std::string countdownText(const core::Language& language, const platform::TestAdsView& v) {
    // A rewarded ad goes by rewardPaid, not by the time left: at zero seconds it still counts
    // until the reward is paid.
    if (v.kind == platform::AdKind::rewarded)
        return v.rewardPaid ? language.tr("Reward earned ✓ — tap ✕ to close")
                            : language.tr("Reward in {0} s", wholeSeconds(v.remaining));
    return v.remaining > 0 ? language.tr("Ad · {0} s", wholeSeconds(v.remaining))
                           : language.tr("Tap ✕ to close");
}

} // namespace

void TestAdOverlay::update() {
    const platform::TestAdsView v = service_.view();
    banner->setActive(v.bannerShown);
    bannerBack->color = {v.bannerColor.r, v.bannerColor.g, v.bannerColor.b, v.bannerColor.a};
    ad->setActive(v.showing);
    if (v.showing) {
        // Looked up on each update while an ad shows, so no language is kept here.
        const core::Language& language = core::languageOf(object().scene());
        kind->text = v.kind == platform::AdKind::rewarded ? language.tr("Test ad · rewarded video")
                                                          : language.tr("Test ad · interstitial");
        countdown->text = countdownText(language, v);
    }
    // Objects made later are drawn later: stay the last root while anything shows.
    if (v.showing || v.bannerShown) object().setSiblingIndex(std::numeric_limits<int>::max());
}

TestAdOverlay& buildTestAdOverlay(engine::Scene& scene, platform::TestAdsService& service) {
    const Builder b(scene);
    engine::Object& root =
        b.node(kTestAdsRoot, nullptr, {engine::kCanvasWidth / 2, engine::kCanvasHeight / 2},
               {engine::kCanvasWidth, engine::kCanvasHeight});
    auto& overlay = root.add<TestAdOverlay>(service);

    // Positions count from the root's centre with y downwards: the banner's centre lies half its
    // height, 25, above the lower edge.
    engine::Image& banner =
        b.panel("TestBanner", root, {0, engine::kCanvasHeight / 2 - kBannerSize.y / 2}, kBannerSize,
                engine::Color::rgb(0x000000), false);
    b.label("TestBannerText", banner.object(), {}, kBannerSize, "Test banner · 320 × 50", 15,
            engine::Align::center, Palette::textDim());
    overlay.banner = &banner.object();
    overlay.bannerBack = &banner;
    banner.object().setActive(false);

    // The backdrop is a press target: nothing beneath the ad can be pressed.
    engine::Image& ad = b.panel("TestAd", root, {}, {engine::kCanvasWidth, engine::kCanvasHeight},
                                engine::Color::rgb(0x101018, 0.97f));
    overlay.ad = &ad.object();
    overlay.kind = &b.label("TestAdKind", ad.object(), {0, -400}, {440, 30}, "", 18,
                            engine::Align::center, Palette::textDim());
    overlay.countdown = &b.label("TestAdCountdown", ad.object(), {0, -350}, {460, 40}, "", 24);
    overlay.countdown->bold = true;

    engine::Button& click = b.button("AdClick", ad.object(), {0, 30}, {440, 440},
                                     "Riffhouse Deluxe\nTap to learn more", Palette::row(), 26);
    b.picture("AdClickPicture", click.object(), {0, -120}, {140, 140}, "🎸");
    Builder::bind(click, "TestAdsService.clickAd", [&service] { service.clickAd(); });

    // The centre is 44 in from the top and right edges; half of the 60-wide button leaves a margin
    // of 14.
    engine::Button& close = b.button(
        "AdClose", ad.object(), {engine::kCanvasWidth / 2 - 44, -engine::kCanvasHeight / 2 + 44},
        {60, 60}, "✕", Palette::buttonAlt(), 28);
    Builder::bind(close, "TestAdsService.closeAd", [&service] { service.closeAd(); });

    b.label("TestAdNote", ad.object(), {0, 380}, {460, 30}, "This is a test ad: nothing is sold.",
            16, engine::Align::center, Palette::textDim());
    // Hidden until the service's view says that an ad is showing.
    ad.object().setActive(false);
    return overlay;
}

} // namespace app
