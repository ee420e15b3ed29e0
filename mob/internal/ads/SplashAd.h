#pragma once
// SplashAd: the splash slot. A show runs `onComplete` once when the splash is over,
// whatever its outcome: completed or failed (the provider's splash events carry no ad id,
// so the unit takes every one), or skipped inside Show on the app's first launch when the
// unit is told so. After `onComplete` it runs `cleanupAction` once, which may destroy the
// unit; the unit stays alive until its own handler has returned. Main thread only.

#include <memory>
#include <string>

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
    AdsEventToken _completedToken, _failedToken;
};

}  // namespace Tovel::Mob::Internal::Ads
