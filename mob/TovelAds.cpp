#include "mob/TovelAds.h"

#include <stdexcept>
#include <utility>

#include "engine/log/Log.h"
#include "mob/internal/TovelMobBehaviour.h"
#include "mob/internal/ads/AdsServerConfig.h"
#include "mob/internal/ads/BannerAd.h"
#include "mob/internal/ads/DummyNativeAds.h"
#include "mob/internal/ads/FullscreenVideoAd.h"
#include "mob/internal/ads/InterstitialAd.h"
#include "mob/internal/ads/RewardedVideoAd.h"
#include "mob/internal/ads/SplashAd.h"
#include "mob/internal/ads/TTAndroidNativeAds.h"
#include "platform/android/JavaRegistry.h"
#include "platform/android/toutiao/AdNetworkSettings.h"

namespace Tovel::Mob {

using namespace Internal::Ads;
using platform::android::toutiao::AdNetworkSettings;
using platform::android::toutiao::AdProviderSwitch;

bool TovelAds::autoLoad = true;
bool TovelAds::activeOnServer = true;
bool TovelAds::s_inited = false;
Action TovelAds::s_onInited;
INativeAds* TovelAds::s_nativeAds = nullptr;
std::unique_ptr<INativeAds> TovelAds::s_ownedNativeAds;
std::optional<std::vector<std::unique_ptr<RewardedVideoAd>>> TovelAds::s_rewardedVideoAds;
std::unique_ptr<InterstitialAd> TovelAds::s_interstitialAd;
std::unique_ptr<FullscreenVideoAd> TovelAds::s_fullscreenVideoAd;
std::unique_ptr<BannerAd> TovelAds::s_bannerAd;
std::shared_ptr<SplashAd> TovelAds::s_splashAd;

// --- Initialisation ---

void TovelAds::Init(const AdSlots* adSlots, Action onInited) {
    if (!adSlots) throw std::runtime_error("AdSlots is null!");
    AdSlots slots = *adSlots;
    const AdProviderSwitch provider = AdNetworkSettings::Get().values().provider;
    if (provider == AdProviderSwitch::None) slots.Provider = ProviderType::None;
    if (provider == AdProviderSwitch::TouTiao || provider == AdProviderSwitch::Simulator) {
        slots.Provider = ProviderType::TouTiao;
    }

    if (slots.Provider == ProviderType::None) {
        s_inited = true;
        if (onInited) onInited();
        return;
    }
    CreateNativeAds(slots);

    const auto& rewardIds = slots.RewardVideoAdIds;
    if (!rewardIds.empty() && !rewardIds.front().empty()) {
        s_rewardedVideoAds.emplace(rewardIds.size());
        for (std::size_t i = 0; i < rewardIds.size(); ++i) {
            if (rewardIds[i].empty()) continue;
            (*s_rewardedVideoAds)[i] = std::make_unique<RewardedVideoAd>(s_nativeAds, rewardIds[i]);
        }
    }
    if (!slots.InterstitialAdId.empty()) {
        s_interstitialAd = std::make_unique<InterstitialAd>(s_nativeAds, slots.InterstitialAdId);
    }
    if (!slots.FullscreenVideoAdId.empty()) {
        s_fullscreenVideoAd =
            std::make_unique<FullscreenVideoAd>(s_nativeAds, slots.FullscreenVideoAdId);
    }
    if (!slots.BannerAdId.empty()) {
        s_bannerAd = std::make_unique<BannerAd>(s_nativeAds, slots.BannerAdId);
    }
    if (!slots.SplashAdId.empty()) {
        s_splashAd = std::make_shared<SplashAd>(s_nativeAds, slots.SplashAdId,
                                                slots.DontDisplaySplashOnFirstLaunch);
    }

    if (slots.UseConfigOnServer && AdsServerConfig::ShouldCheckServerConfig()) {
        s_onInited = std::move(onInited);
        Internal::TovelMobBehaviour::Run(
            AdsServerConfig::CheckServerConfig(&OnServerConfigResponse));
    } else if (onInited) {
        onInited();
    }
    s_inited = true;
}

void TovelAds::CreateNativeAds(const AdSlots& adSlots) {
    const bool simulator =
        AdNetworkSettings::Get().values().provider == AdProviderSwitch::Simulator ||
        !platform::android::JavaRegistry::find(TTAndroidNativeAds::kWrapperClass);
    if (simulator) {
        s_nativeAds = DummyNativeAds::GetInstance();
    } else {
        s_ownedNativeAds = std::make_unique<TTAndroidNativeAds>();
        s_nativeAds = s_ownedNativeAds.get();
    }
    s_nativeAds->Init(adSlots);
    autoLoad = s_nativeAds->ShouldEnableAutoLoad();
    engine::Log::Info("[TovelAds] Init ads with provider " + s_nativeAds->GetProviderName() +
                      ", autoload: " + (autoLoad ? "True" : "False"));
}

void TovelAds::OnServerConfigResponse(const ConfigResponse* response) {
    if (response) AdsServerConfig::ApplyServerConfig(*response);
    if (Action done = std::exchange(s_onInited, nullptr)) done();
}

bool TovelAds::IsEnabled() {
    return activeOnServer && s_nativeAds != nullptr;
}

// --- Rewarded video ---

bool TovelAds::IsRewardedVideoAvailable(int index) {
    if (!s_rewardedVideoAds) return false;
    const auto& unit = s_rewardedVideoAds->at(static_cast<std::size_t>(index));
    return unit && unit->IsLoaded();
}

void TovelAds::ShowRewardedVideo(int index, BoolAction onComplete) {
    RewardedVideoAd* unit = nullptr;
    if (s_rewardedVideoAds) unit = s_rewardedVideoAds->at(static_cast<std::size_t>(index)).get();
    const std::string number = std::to_string(index);
    if (!unit) {
        engine::Log::Info("[TovelAds] No registered rewarded video ad slot. Index: " + number);
        if (onComplete) onComplete(false);
        return;
    }
    if (!unit->IsLoaded()) {
        engine::Log::Info("[TovelAds] Rewarded video ad is not loaded yet. Index: " + number);
        if (onComplete) onComplete(false);
        return;
    }
    engine::Log::Info("[TovelAds] Displaying a rewarded video ad with index: " + number);
    unit->OnCompleted = std::move(onComplete);
    unit->Show();
}

// --- Interstitial and full-screen video ---

bool TovelAds::IsInterstitialAvailable() {
    return s_interstitialAd && s_interstitialAd->IsLoaded();
}

void TovelAds::ShowInterstitial(Action onComplete) {
    if (!s_interstitialAd) {
        engine::Log::Info("[TovelAds] No registered intersitial ad slot.");
    } else if (!s_interstitialAd->IsLoaded()) {
        engine::Log::Info("[TovelAds] Intersitial ad is not loaded yet.");
    } else {
        s_interstitialAd->OnCompleted = std::move(onComplete);
        s_interstitialAd->Show();
        return;
    }
    if (onComplete) onComplete();
}

bool TovelAds::IsFullscreenVideoAvailable() {
    return s_fullscreenVideoAd && s_fullscreenVideoAd->IsLoaded();
}

void TovelAds::ShowFullscreenVideo(Action onComplete) {
    if (!s_fullscreenVideoAd) {
        engine::Log::Info("[TovelAds] No registered fullscreen ad slot.");
    } else if (!s_fullscreenVideoAd->IsLoaded()) {
        engine::Log::Info("[TovelAds] Fullscreen ad is not loaded yet.");
    } else {
        s_fullscreenVideoAd->OnCompleted = std::move(onComplete);
        s_fullscreenVideoAd->Show();
        return;
    }
    if (onComplete) onComplete();
}

// --- Banner ---

bool TovelAds::IsBannerAvailable() {
    return s_bannerAd != nullptr;
}

void TovelAds::ShowBanner(bool isAtBottom, Action onAdDisplayed, Action onAdFailed) {
    if (!s_bannerAd) {
        engine::Log::Info("[TovelAds] No registered banner ad slot.");
        return;
    }
    s_bannerAd->OnAdShown = std::move(onAdDisplayed);
    s_bannerAd->OnAdFailed = std::move(onAdFailed);
    s_bannerAd->Show(isAtBottom ? BannerAdPosition::Bottom : BannerAdPosition::Top);
}

void TovelAds::HideBanner() {
    if (!s_bannerAd) {
        engine::Log::Info("[TovelAds] No registered banner ad slot.");
        return;
    }
    s_bannerAd->Hide();
}

// --- Splash ---

bool TovelAds::IsSplashAvailable() {
    return s_splashAd != nullptr;
}

void TovelAds::ShowSplash(Action onComplete, bool autoCleanup) {
    if (!s_splashAd) {
        if (onComplete) onComplete();
        return;
    }
    // Held here too: the unit may clean itself up inside Show (first launch).
    const std::shared_ptr<SplashAd> unit = s_splashAd;
    unit->onComplete = std::move(onComplete);
    if (autoCleanup) unit->cleanupAction = &TovelAds::CleanupSplash;
    unit->Show();
}

void TovelAds::CleanupSplash() {
    if (!s_splashAd) return;
    s_splashAd->Destroy();
    s_splashAd.reset();
}

// --- Shutdown ---

void TovelAds::Shutdown() {
    // The units' delayed retries and time-outs, and the server request, run on the
    // bootstrap and refer to the units: they end first.
    if (Internal::TovelMobBehaviour* bootstrap = Internal::TovelMobBehaviour::Existing()) {
        bootstrap->StopAllCoroutines();
    }
    if (s_rewardedVideoAds) {
        for (auto& unit : *s_rewardedVideoAds) {
            if (unit) unit->Destroy();
        }
    }
    if (s_interstitialAd) s_interstitialAd->Destroy();
    if (s_fullscreenVideoAd) s_fullscreenVideoAd->Destroy();
    if (s_bannerAd) s_bannerAd->Destroy();
    if (s_splashAd) s_splashAd->Destroy();
    s_rewardedVideoAds.reset();
    s_interstitialAd.reset();
    s_fullscreenVideoAd.reset();
    s_bannerAd.reset();
    s_splashAd.reset();
    s_nativeAds = nullptr;
    s_ownedNativeAds.reset();
    s_onInited = nullptr;
    s_inited = false;
    autoLoad = true;
    activeOnServer = true;
}

}  // namespace Tovel::Mob
