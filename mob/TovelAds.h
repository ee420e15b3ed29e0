#pragma once
// TovelAds: the ad core behind the facade. From the ad configuration it builds the
// provider and one unit per configured ad id, answers the facade's availability queries
// from the units and routes each show to its unit. Results of shows come back through
// the handlers, never as return values. Main thread only.
//
// Which provider: the TouTiao provider over the Java bridge, unless the host chose the
// package's simulator (UseProvider) or the wrapper class is missing (no Android side),
// when the simulator takes its place; a host's choice of none or TouTiao overrides the
// configured provider type.
//
// All of the core's state is one object, made on first use and dropped by Shutdown.

#include <memory>

#include "mob/Actions.h"
#include "mob/AdsProviderChoice.h"
#include "mob/internal/ads/AdSlots.h"
#include "mob/internal/ads/ConfigResponse.h"

namespace Tovel::Mob {

class TovelAds {
public:
    // Units load again by themselves after each show, expiry or failure; set from the
    // provider during Init.
    static bool AutoLoad();
    static void SetAutoLoad(bool autoLoad);
    // False once the server switch turned ads off for this run.
    static bool ActiveOnServer();
    static void SetActiveOnServer(bool active);

    // The host's choice of provider for the next Init; Shutdown forgets it.
    static void UseProvider(const AdsProviderChoice& choice);

    static bool IsInited();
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
    struct State;

    static State& Current();
    static void CreateNativeAds(State& state, const Internal::Ads::AdSlots& adSlots);
    static void CreateUnits(State& state, const Internal::Ads::AdSlots& slots);
    static void OnServerConfigResponse(const Internal::Ads::ConfigResponse* response);

    static std::unique_ptr<State> s_state;
};

}  // namespace Tovel::Mob
