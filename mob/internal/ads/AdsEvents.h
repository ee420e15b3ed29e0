#pragma once
// AdsEvents: the ad package's event hub. The provider's callbacks reach the ad units here,
// always on the main thread: the Android callback receiver raises them from the
// dispatcher's per-frame drain, the simulator from its own frame-driven steps. Units
// subscribe while they are made and hold the subscriptions, which unsubscribe when they
// go (in the unit's Destroy, or with the unit); any thread may subscribe.
// An event without subscribers raises nothing and logs nothing.

#include <string>

#include "mob/internal/ads/AdsEvent.h"

namespace Tovel::Mob::Internal::Ads {

class AdsEvents {
public:
    using IdEvent = AdsEvent<const std::string& /*adId*/>;
    using IdErrorEvent = AdsEvent<const std::string& /*adId*/, const std::string& /*error*/>;
    using PlainEvent = AdsEvent<>;
    using ErrorEvent = AdsEvent<const std::string& /*error*/>;

    static IdEvent OnRewardedVideoLoadedEvent;
    static IdEvent OnRewardedVideoGotRewardEvent;
    static IdEvent OnRewardedVideoClosedEvent;
    static IdEvent OnRewardedVideoExpiredEvent;
    static IdErrorEvent OnRewardedVideoFailedToLoadEvent;
    static IdErrorEvent OnRewardedVideoFailedToPlayEvent;
    static IdEvent OnInterstitialLoadedEvent;
    static IdEvent OnInterstitialShownEvent;
    static IdEvent OnInterstitialClickedEvent;
    static IdEvent OnInterstitialClosedEvent;
    static IdEvent OnInterstitialExpiredEvent;
    static IdErrorEvent OnInterstitialFailedEvent;
    static IdEvent OnFullscreenVideoLoadedEvent;
    static IdEvent OnFullscreenVideoClosedEvent;
    static IdEvent OnFullscreenVideoExpiredEvent;
    static IdErrorEvent OnFullscreenVideoFailedToLoadEvent;
    static IdErrorEvent OnFullscreenVideoFailedToPlayEvent;
    static IdEvent OnBannerShownEvent;
    static IdEvent OnBannerClickedEvent;
    static IdErrorEvent OnBannerFailedEvent;
    // The network has the splash on screen; it still owes completed or failed.
    static PlainEvent OnSplashShownEvent;
    static PlainEvent OnSplashCompletedEvent;
    static ErrorEvent OnSplashFailedEvent;

    // --- Raise operations: main thread only ---
    static void RaiseRewardedVideoLoadedEvent(const std::string& adId);
    static void RaiseRewardedVideoGotRewardEvent(const std::string& adId);
    static void RaiseRewardedVideoClosedEvent(const std::string& adId);
    static void RaiseRewardedVideoExpiredEvent(const std::string& adId);
    static void RaiseRewardedVideoFailedToLoadEvent(const std::string& adId,
                                                    const std::string& error);
    static void RaiseRewardedVideoFailedToPlayEvent(const std::string& adId,
                                                    const std::string& error);
    static void RaiseInterstitialLoadedEvent(const std::string& adId);
    static void RaiseInterstitialShownEvent(const std::string& adId);
    static void RaiseInterstitialClickedEvent(const std::string& adId);
    static void RaiseInterstitialClosedEvent(const std::string& adId);
    static void RaiseInterstitialExpiredEvent(const std::string& adId);
    static void RaiseInterstitialFailedEvent(const std::string& adId, const std::string& error);
    static void RaiseFullscreenVideoLoadedEvent(const std::string& adId);
    static void RaiseFullscreenVideoClosedEvent(const std::string& adId);
    static void RaiseFullscreenVideoExpiredEvent(const std::string& adId);
    static void RaiseFullscreenVideoFailedToLoadEvent(const std::string& adId,
                                                      const std::string& error);
    static void RaiseFullscreenVideoFailedToPlayEvent(const std::string& adId,
                                                      const std::string& error);
    static void RaiseBannerShownEvent(const std::string& adId);
    static void RaiseBannerClickedEvent(const std::string& adId);
    static void RaiseBannerFailedEvent(const std::string& adId, const std::string& error);
    static void RaiseSplashShownEvent();
    static void RaiseSplashCompletedEvent();
    static void RaiseSplashFailedEvent(const std::string& error);
};

}  // namespace Tovel::Mob::Internal::Ads
