#pragma once
// TTAndroidNativeAds: the TouTiao provider. Drives the ad network through the package's
// Android wrapper `com.tovel.mob.ads.toutiao.SdkWrapper` over the Java bridge; the
// wrapper answers through an AdsAndroidCallbacks receiver, from its own threads, and the
// answers reach the units as AdsEvents on the main thread. Main thread only; every call
// returns at once. Failures of the bridge (a missing wrapper class) throw
// platform::android::JavaException out of the call.

#include <memory>
#include <string>

#include "mob/internal/ads/INativeAds.h"
#include "platform/android/JavaObject.h"

namespace Tovel::Mob::Internal::Ads {

class AdsAndroidCallbacks;

class TTAndroidNativeAds final : public INativeAds {
public:
    static constexpr const char* kWrapperClass = "com.tovel.mob.ads.toutiao.SdkWrapper";

    // Throws std::runtime_error "The provider type of AdSlots is not matched! Expecting
    // TouTiao." for another provider type, before any wrapper exists.
    void Init(const AdSlots& adSlots) override;
    std::string GetProviderName() const override { return _providerName; }
    bool ShouldEnableAutoLoad() const override { return true; }
    void LoadRewardedVideoAd(const std::string& adId) override;
    void ShowRewardedVideoAd(const std::string& adId) override;
    void LoadInterstitialAd(const std::string& adId) override;
    void ShowInterstitialAd() override;
    void LoadFullscreenVideoAd(const std::string& adId) override;
    void ShowFullscreenVideoAd() override;
    void DisplayBannerAd(const std::string& adId, BannerAdPosition adPosition) override;
    void RemoveBannerAd() override;
    void ShowSplashAd(const std::string& adId) override;

    // Offered to owners; the package does not call them.
    void SetUserId(const std::string& id);
    void SetOrientationVertical(bool isVertical);

private:
    void SetInterstitialSize(float width, float height);
    void SetBannerSize(float width, float height);

    std::string _providerName;
    platform::android::JavaObject _ttAds;
    std::shared_ptr<AdsAndroidCallbacks> _callbacks;
};

}  // namespace Tovel::Mob::Internal::Ads
