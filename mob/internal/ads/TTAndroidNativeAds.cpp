/*
 * Forwards ad operations over the Java bridge to one wrapper object held in _ttAds. Init must come
 * first: it creates that object and hands it the receiver through which results return. The other
 * methods pass their arguments on, and loading an interstitial or displaying a banner also sends a
 * fixed size.
 */
#include "mob/internal/ads/TTAndroidNativeAds.h"

#include <cstdint>
#include <stdexcept>

#include "engine/device/Application.h"
#include "mob/internal/ads/AdsAndroidCallbacks.h"

namespace Tovel::Mob::Internal::Ads {

void TTAndroidNativeAds::Init(const AdSlots& adSlots) {
    // Checked before anything is assigned, so a mismatch leaves the name, the receiver and the
    // wrapper as they were.
    if (adSlots.Provider != ProviderType::TouTiao) {
        throw std::runtime_error("The provider type of AdSlots is not matched! Expecting TouTiao.");
    }
    _providerName = ProviderTypeName(adSlots.Provider);
    // The receiver has to exist before the wrapper's Init, which takes its Java form as the last
    // argument; the member keeps a reference on this side.
    _callbacks = AdsAndroidCallbacks::Create();
    _ttAds = platform::android::JavaObject::create(kWrapperClass);
    _ttAds.call("Init", adSlots.AdsAppId, engine::Application::productName(), false,
                AdsAndroidCallbacks::ToJava(_callbacks));
}

void TTAndroidNativeAds::LoadRewardedVideoAd(const std::string& adId) {
    _ttAds.call("LoadRewardedVideoAd", adId);
}

void TTAndroidNativeAds::ShowRewardedVideoAd(const std::string& adId) {
    _ttAds.call("ShowRewardedVideoAd", adId);
}

void TTAndroidNativeAds::LoadInterstitialAd(const std::string& adId) {
    // Sent ahead of each load, so the wrapper has the 300 by 350 size when the request arrives.
    SetInterstitialSize(300.0f, 350.0f);
    _ttAds.call("LoadInterstitialAd", adId);
}

void TTAndroidNativeAds::ShowInterstitialAd() {
    _ttAds.call("ShowInterstitialAd");
}

void TTAndroidNativeAds::LoadFullscreenVideoAd(const std::string& adId) {
    _ttAds.call("LoadFullscreenVideoAd", adId);
}

void TTAndroidNativeAds::ShowFullscreenVideoAd() {
    _ttAds.call("ShowFullscreenVideoAd");
}

void TTAndroidNativeAds::DisplayBannerAd(const std::string& adId, BannerAdPosition adPosition) {
    // The position crosses the bridge as a plain 32-bit number, so renumbering BannerAdPosition
    // would change what the wrapper receives.
    _ttAds.call("DisplayBannerAd", adId, static_cast<std::int32_t>(adPosition));
    SetBannerSize(320.0f, 50.0f);
}

void TTAndroidNativeAds::RemoveBannerAd() {
    _ttAds.call("RemoveBannerAd");
}

void TTAndroidNativeAds::ShowSplashAd(const std::string& adId) {
    _ttAds.call("ShowSplashAd", adId);
}

void TTAndroidNativeAds::SetUserId(const std::string& id) {
    _ttAds.call("SetUserId", id);
}

void TTAndroidNativeAds::SetOrientationVertical(bool isVertical) {
    _ttAds.call("SetOrientationVertical", isVertical);
}

void TTAndroidNativeAds::SetInterstitialSize(float width, float height) {
    _ttAds.call("SetInterstitialSize", width, height);
}

void TTAndroidNativeAds::SetBannerSize(float width, float height) {
    _ttAds.call("SetBannerPreferSize", width, height);
}

}  // namespace Tovel::Mob::Internal::Ads
