#pragma once
// SdkWrapper: the stand-in of the ad package's Android wrapper class
// `com.tovel.mob.ads.toutiao.SdkWrapper` around the ad network's SDK, serving ads from
// the simulated AdNetwork. Made with its argument-less constructor; its methods are
// called by name over the Java bridge on the main thread and return at once. Every answer
// comes later, from the network's threads, through the `com.tovel.mob.ads.EngineCallbacks`
// object given to Init, always with the ad id of the request (the splash's without one):
//
// - Load…(adId): after `ads.latency`, loaded, or failed-to-load (interstitial: failed)
//   with "no fill" as the fill rate decides; a loaded ad not shown expires after
//   `ads.expire-seconds`.
// - Show…: a loaded ad goes up as the network's overlay and is recorded (kind "ad",
//   event "shown"); after `ads.show-seconds` it ends: a rewarded video with reward and
//   closed (or as `ads.show-result` and `ads.reward-order` say), an interstitial with
//   closed (its shown callback comes at once), a full-screen video with closed. An ad
//   that is not loaded fails to play (interstitial: failed) with "ad not ready".
// - The user's close (AdNetwork::CloseOverlay, the host's tap on the close button) ends
//   a show at once, recorded (event "closed"), with the callbacks of its end: a rewarded
//   video as skipped (closed, no reward), a splash as completed.
// - DisplayBannerAd(adId, position): after the latency, shown (recorded) or failed; the
//   banner stays until RemoveBannerAd, which records it hidden.
// - ShowSplashAd(adId): after the latency the splash goes up (recorded) and completes
//   after the show time, or fails with "no fill".
// The faults of `ads.fault` apply to every callback (AdNetworkSettings).

#include <memory>
#include <string>

#include "platform/android/JavaClassDef.h"
#include "platform/android/JavaObject.h"

namespace platform::android::toutiao {

class AdNetwork;

class SdkWrapper {
public:
    static constexpr const char* kClassName = "com.tovel.mob.ads.toutiao.SdkWrapper";

    static JavaClassDef javaClass(AdNetwork& network);
    // Called by the host once, after the AndroidRuntime exists: registers the class,
    // serving from `network`.
    static void Register(AdNetwork& network);

    explicit SdkWrapper(AdNetwork& network);

    // `debug` is the wrapper's logging switch; the stand-in has nothing to log.
    void Init(std::string appId, std::string appName, bool debug, JavaObject callbacks);
    void LoadRewardedVideoAd(std::string adId);
    void ShowRewardedVideoAd(std::string adId);
    void SetInterstitialSize(float width, float height);
    void LoadInterstitialAd(std::string adId);
    void ShowInterstitialAd();
    void LoadFullscreenVideoAd(std::string adId);
    void ShowFullscreenVideoAd();
    void DisplayBannerAd(std::string adId, int position);
    void SetBannerPreferSize(float width, float height);
    void RemoveBannerAd();
    void ShowSplashAd(std::string adId);
    // The simulated network serves every user and orientation alike.
    void SetUserId(std::string id);
    void SetOrientationVertical(bool vertical);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;  // also held by the network's pending work
};

}  // namespace platform::android::toutiao
