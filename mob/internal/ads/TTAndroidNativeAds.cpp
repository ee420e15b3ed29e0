#include "mob/internal/ads/TTAndroidNativeAds.h"

#include <cstdint>
#include <stdexcept>

#include "engine/device/Application.h"
#include "mob/internal/ads/AdsAndroidCallbacks.h"

namespace Tovel::Mob::Internal::Ads {

void TTAndroidNativeAds::Init(const AdSlots& adSlots) {
    if (adSlots.Provider != ProviderType::TouTiao) {
        throw std::runtime_error("The provider type of AdSlots is not matched! Expecting TouTiao.");
    }
    _providerName = ProviderTypeName(adSlots.Provider);
    _callbacks = AdsAndroidCallbacks::Create();
    _ttAds = platform::android::JavaObject::Create(kWrapperClass);
    _ttAds.Call("Init", adSlots.AdsAppId, engine::Application::productName(), false,
                AdsAndroidCallbacks::ToJava(_callbacks));
}

void TTAndroidNativeAds::LoadRewardedVideoAd(const std::string& adId) {
    _ttAds.Call("LoadRewardedVideoAd", adId);
}

void TTAndroidNativeAds::ShowRewardedVideoAd(const std::string& adId) {
    _ttAds.Call("ShowRewardedVideoAd", adId);
}

void TTAndroidNativeAds::LoadInterstitialAd(const std::string& adId) {
    SetInterstitialSize(300.0f, 350.0f);
    _ttAds.Call("LoadInterstitialAd", adId);
}

void TTAndroidNativeAds::ShowInterstitialAd() {
    _ttAds.Call("ShowInterstitialAd");
}

void TTAndroidNativeAds::LoadFullscreenVideoAd(const std::string& adId) {
    _ttAds.Call("LoadFullscreenVideoAd", adId);
}

void TTAndroidNativeAds::ShowFullscreenVideoAd() {
    _ttAds.Call("ShowFullscreenVideoAd");
}

void TTAndroidNativeAds::DisplayBannerAd(const std::string& adId, BannerAdPosition adPosition) {
    _ttAds.Call("DisplayBannerAd", adId, static_cast<std::int32_t>(adPosition));
    SetBannerSize(320.0f, 50.0f);
}

void TTAndroidNativeAds::RemoveBannerAd() {
    _ttAds.Call("RemoveBannerAd");
}

void TTAndroidNativeAds::ShowSplashAd(const std::string& adId) {
    _ttAds.Call("ShowSplashAd", adId);
}

void TTAndroidNativeAds::SetUserId(const std::string& id) {
    _ttAds.Call("SetUserId", id);
}

void TTAndroidNativeAds::SetOrientationVertical(bool isVertical) {
    _ttAds.Call("SetOrientationVertical", isVertical);
}

void TTAndroidNativeAds::SetInterstitialSize(float width, float height) {
    _ttAds.Call("SetInterstitialSize", width, height);
}

void TTAndroidNativeAds::SetBannerSize(float width, float height) {
    _ttAds.Call("SetBannerPreferSize", width, height);
}

}  // namespace Tovel::Mob::Internal::Ads
