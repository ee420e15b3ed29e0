#pragma once
// TovelMob: the one door of the app to the ad and analytics package. It starts the
// package, answers whether each kind of ad can be shown now, shows and hides ads and
// forwards analytics events. Every operation is static and runs on the main thread;
// results of shows come back through the handlers (an empty handler is skipped).
//
// The activity gate: `Init` opens it when the phone's clock is past 2020-10-20 18:00:00
// and closes it otherwise; while it is closed the five Is…Available queries answer false.
// Nothing else looks at it. Configuration faults of the package throw std::runtime_error
// out of the Init operations, and their handler never runs.

#include <string>

#include "mob/Actions.h"
#include "mob/AdsProviderChoice.h"

class TovelMob {
public:
    static constexpr const char* VERSION = "2.6";
    // The activity gate; open until Init decides.
    static bool bActivity;

    // Sets the gate, then initialises analytics and ads; `onInitComplete` runs once the ad
    // core is ready (at once, or after the server switch answered).
    static void Init(Tovel::Mob::Action onInitComplete = {});
    // Ads only; the gate keeps its value. The handler may run later (server switch).
    static void InitAdsOnly(Tovel::Mob::Action onInitComplete = {});
    // Analytics only; the handler runs before this returns.
    static void InitAnalyticsOnly(Tovel::Mob::Action onInitComplete = {});

    // A provider exists and the server has not switched ads off for this version.
    static bool IsAdsServiceEnabled();

    static bool IsRewardedVdieoAdAvailable(int index);
    // `onComplete(true)` when the user earned the reward, false otherwise (also at once
    // when no such ad is ready).
    static void ShowRewardedVideoAd(int index, Tovel::Mob::BoolAction onComplete = {});
    static bool IsInterstitialAdAvailable();
    static void ShowInterstitialAd(Tovel::Mob::Action onComplete = {});
    static bool IsFullscreenVideoAdAvailable();
    static void ShowFullscreenVideoAd(Tovel::Mob::Action onComplete = {});
    static bool IsBannerAdAvailable();
    // Returns at once; callers ask IsBannerAdAvailable first.
    static void ShowBannerAd(bool isAtBottom, Tovel::Mob::Action onAdDisplay = {},
                             Tovel::Mob::Action onAdFail = {});
    static void HideBannerAd();
    static bool IsSplashAdAvailable();
    // `onComplete` runs once when the splash is over, whatever its outcome; inside the
    // call when there is no splash or it is skipped on the first launch.
    static void ShowSplashAd(Tovel::Mob::Action onComplete = {}, bool autoCleanup = true);
    static void CleanupSplashAd();

    static bool IsAnalyticsEnabled();
    static void OnGameStarted(const std::string& level);
    static void OnGameFinished(const std::string& level);
    static void OnGameFailed(const std::string& level, const std::string& failCause = "");
    static void TrackCustomEvent(const std::string& eventId, const std::string& info);

    // The host's choice of ad provider for the next Init (the settings asset's, none,
    // TouTiao or the package's simulator); Shutdown forgets it.
    static void UseAdsProvider(const Tovel::Mob::AdsProviderChoice& choice);

    // Stops the package's pending steps and forgets its state (units, provider, gate), so
    // that a later Init starts afresh. The host calls it before the engine and the ad
    // network go, so no SDK callback is left waiting for them; tests between runs.
    static void Shutdown();
};
