/*
 * Completes an interstitial show even when the provider stays silent. The AdUnit base works from a
 * table of provider calls and events. On top of that, a show request clears a flag and arms a
 * delayed check, the shown event sets the flag, and the check completes the show if the flag is
 * still clear.
 */
#include "mob/internal/ads/InterstitialAd.h"

#include <utility>

#include "engine/log/Log.h"
#include "mob/internal/TovelMobBehaviour.h"
#include "mob/internal/ads/INativeAds.h"

namespace Tovel::Mob::Internal::Ads {

namespace {
const AdUnitKind kInterstitial = {
    "an interstitial",
    "interstitial",
    "Interstitial",
    &INativeAds::LoadInterstitialAd,
    [](INativeAds& nativeAds, const std::string&) { nativeAds.ShowInterstitialAd(); },
    AdUnitKind::Unload::AfterCompletion,
    &AdsEvents::OnInterstitialLoadedEvent,
    &AdsEvents::OnInterstitialClosedEvent,
    &AdsEvents::OnInterstitialExpiredEvent,
    &AdsEvents::OnInterstitialFailedEvent,
    /*failedToPlay=*/nullptr,
};
}  // namespace

InterstitialAd::InterstitialAd(INativeAds* nativeAds, std::string adId)
    : AdUnit(kInterstitial, nativeAds, std::move(adId)),
      _isShownLog(EventLog(" displayed")),
      _clickLog(AdEventLog(" clicked")) {
    _timeoutCheckAction = [this] { TimeoutCheck(); };
    Follow(AdsEvents::OnInterstitialShownEvent, [this] {
        engine::Log::Info(_isShownLog);
        _shown = true;
    });
    Follow(AdsEvents::OnInterstitialClickedEvent, [this] {
        engine::Log::Info(_clickLog);
        if (OnAdClicked) OnAdClicked();
    });
}

// Clearing the flag first matters: a true left by the previous show would make this show's check
// return early.
void InterstitialAd::OnShowRequested() {
    _shown = false;
    TovelMobBehaviour::InvokeAfter(_timeoutCheckAction, _timeoutWait);
}

// With a shown event at 2 s, the check at 5 s returns and completion is left to the close event.
void InterstitialAd::TimeoutCheck() {
    if (_shown) return;
    engine::Log::Warning("Intersitial show timeout. Force to complete the Interstitial.");
    Complete();
}

}  // namespace Tovel::Mob::Internal::Ads
