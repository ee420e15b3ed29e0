#pragma once
// TovelAds: the ad core behind the facade. From the ad configuration it builds the
// provider and one unit per configured ad id, answers the facade's availability queries
// from the units and routes each show to its unit. Results of shows come back through
// the handlers, never as return values. Main thread only.
//
// Which provider: the TouTiao provider over the Java bridge, unless the phone's ad
// settings ask for the package's simulator (`ads.provider=simulator`) or the wrapper
// class is missing (no Android side), when the simulator takes its place;
// `ads.provider=none` and `toutiao` override the configured provider type.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mob/Actions.h"
#include "mob/internal/ads/AdSlots.h"
#include "mob/internal/ads/ConfigResponse.h"

namespace Tovel::Mob {

namespace Internal::Ads {
class INativeAds;
class RewardedVideoAd;
class InterstitialAd;
class FullscreenVideoAd;
class BannerAd;
class SplashAd;
}  // namespace Internal::Ads

class TovelAds {
public:
    // Units load again by themselves after each show, expiry or failure.
    static bool autoLoad;
    // False once the server switch turned ads off for this run.
    static bool activeOnServer;

    static bool IsInited() { return s_inited; }
    // Builds the provider and the units; `onInited` runs at once, or once the server
    // switch has answered. Throws std::runtime_error "AdSlots is null!" for no
    // configuration (nothing is made), and passes on the provider's Init errors (the
    // provider is kept, no unit is made); the handler does not run then.
    static void Init(const Internal::Ads::AdSlots* adSlots, Action onInited);
    // A provider exists and the server switch has not turned ads off.
    static bool IsEnabled();

    // An index outside the configured list throws std::out_of_range.
    static bool IsRewardedVideoAvailable(int index);
    static void ShowRewardedVideo(int index, BoolAction onComplete);
    static bool IsInterstitialAvailable();
    static void ShowInterstitial(Action onComplete);
    static bool IsFullscreenVideoAvailable();
    static void ShowFullscreenVideo(Action onComplete);
    static bool IsBannerAvailable();
    // Without a banner unit these log a line and do nothing.
    static void ShowBanner(bool isAtBottom, Action onAdDisplayed, Action onAdFailed);
    static void HideBanner();
    static bool IsSplashAvailable();
    // Without a splash unit `onComplete` runs at once.
    static void ShowSplash(Action onComplete, bool autoCleanup);
    static void CleanupSplash();

    // Ends the core's pending steps (retries, time-outs, the server request), destroys the
    // units and the provider and forgets the core's state, so a later Init starts afresh
    // (the host's shutdown, tests).
    static void Shutdown();

private:
    static void CreateNativeAds(const Internal::Ads::AdSlots& adSlots);
    static void OnServerConfigResponse(const Internal::Ads::ConfigResponse* response);

    static bool s_inited;
    static Action s_onInited;
    static Internal::Ads::INativeAds* s_nativeAds;
    static std::unique_ptr<Internal::Ads::INativeAds> s_ownedNativeAds;  // when not a node
    // Absent when no rewarded slot is configured; entries for empty ids are null.
    static std::optional<std::vector<std::unique_ptr<Internal::Ads::RewardedVideoAd>>>
        s_rewardedVideoAds;
    static std::unique_ptr<Internal::Ads::InterstitialAd> s_interstitialAd;
    static std::unique_ptr<Internal::Ads::FullscreenVideoAd> s_fullscreenVideoAd;
    static std::unique_ptr<Internal::Ads::BannerAd> s_bannerAd;
    static std::shared_ptr<Internal::Ads::SplashAd> s_splashAd;
};

}  // namespace Tovel::Mob
