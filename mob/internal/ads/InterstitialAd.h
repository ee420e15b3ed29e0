#pragma once
// InterstitialAd: the interstitial slot. A show completes on close, or 5 s after the show
// request when the provider never reports the ad on screen; the handler still sees the
// unit loaded. Clicks are passed on; its one failure event is a failed load.
// Main thread only.

#include <string>

#include "engine/core/Routine.h"
#include "mob/Actions.h"
#include "mob/internal/ads/AdUnit.h"

namespace Tovel::Mob::Internal::Ads {

class InterstitialAd final : public AdUnit<> {
public:
    InterstitialAd(INativeAds* nativeAds, std::string adId);

    Action OnAdClicked;

private:
    // Arms the 5-second check for the on-screen event.
    void OnShowRequested() override;
    void TimeoutCheck();

    bool _shown = false;
    Action _timeoutCheckAction;
    engine::Wait _timeoutWait{/*seconds=*/5.0f};
    std::string _isShownLog, _clickLog;
};

}  // namespace Tovel::Mob::Internal::Ads
