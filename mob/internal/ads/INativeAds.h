#pragma once
// INativeAds: a native ad provider, as the ad core drives it. Every operation is called
// on the main thread and returns at once; results come later as the events of AdsEvents,
// raised on the main thread.

#include <string>

#include "mob/internal/ads/AdSlots.h"
#include "mob/internal/ads/BannerAdPosition.h"

namespace Tovel::Mob::Internal::Ads {

class INativeAds {
public:
    virtual ~INativeAds() = default;

    // Throws std::runtime_error when the provider cannot serve `adSlots`.
    virtual void Init(const AdSlots& adSlots) = 0;
    virtual std::string GetProviderName() const = 0;
    virtual bool ShouldEnableAutoLoad() const = 0;
    virtual void LoadRewardedVideoAd(const std::string& adId) = 0;
    virtual void ShowRewardedVideoAd(const std::string& adId) = 0;
    virtual void LoadInterstitialAd(const std::string& adId) = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void LoadFullscreenVideoAd(const std::string& adId) = 0;
    virtual void ShowFullscreenVideoAd() = 0;
    virtual void DisplayBannerAd(const std::string& adId, BannerAdPosition adPosition) = 0;
    virtual void RemoveBannerAd() = 0;
    virtual void ShowSplashAd(const std::string& adId) = 0;
};

}  // namespace Tovel::Mob::Internal::Ads
