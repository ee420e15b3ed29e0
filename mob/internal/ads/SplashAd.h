#pragma once
// SplashAd: the splash slot. A show runs `onComplete` once when the splash is over,
// whatever its outcome: completed or failed (the provider's splash events carry no ad id,
// so the unit takes every one), or skipped inside Show on the app's first launch when the
// unit is told so. After `onComplete` it runs `cleanupAction` once, which may destroy the
// unit; the unit stays alive until its own handler has returned. A splash the provider
// never reports on, not even as shown, fails after kTimeoutSeconds, so the app never
// waits on it for ever; one reported shown stays up until the provider ends it. A wrapper
// may never send the shown report, so the time-out is far past the longest splash the
// network shows (a few seconds) and does not cut one that is up.
// Main thread only.

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "mob/Actions.h"
#include "mob/internal/ads/AdsEvent.h"

namespace Tovel::Mob::Internal::Ads {

class INativeAds;

class SplashAd : public std::enable_shared_from_this<SplashAd> {
public:
    // Made with std::make_shared (the unit keeps itself alive while it completes).
    SplashAd(INativeAds* nativeAds, std::string adId, bool dontDisplayOnFirstLaunch);
    SplashAd(const SplashAd&) = delete;
    SplashAd& operator=(const SplashAd&) = delete;

    Action onComplete;     // set by the core; runs once
    Action cleanupAction;  // set by the core; runs once, after onComplete

    static constexpr float kTimeoutSeconds = 30.0f;

    void Show();
    // Logs, unsubscribes and forgets the provider and both handlers.
    void Destroy();

private:
    void Complete();
    void OnCompleted();
    void OnFailed(const std::string& error);

    INativeAds* _nativeAds;
    std::string _adId;
    bool _dontShowOnFirstLaunch;
    AdsSubscription _shown, _completed, _failed;
    engine::Wait _timeoutWait{kTimeoutSeconds};
    unsigned _shows = 0;    // shows started; a time-out belongs to one of them
    bool _waiting = false;  // the provider has the splash and has not reported on it yet
};

}  // namespace Tovel::Mob::Internal::Ads
