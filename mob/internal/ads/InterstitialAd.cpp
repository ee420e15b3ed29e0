#include "mob/internal/ads/InterstitialAd.h"

#include <utility>

#include "engine/log/Log.h"
#include "mob/TovelAds.h"
#include "mob/internal/TovelMobBehaviour.h"
#include "mob/internal/ads/AdRetry.h"
#include "mob/internal/ads/AdsEvents.h"
#include "mob/internal/ads/INativeAds.h"

namespace Tovel::Mob::Internal::Ads {

InterstitialAd::InterstitialAd(INativeAds* nativeAds, std::string adId)
    : _nativeAds(nativeAds), _adId(std::move(adId)) {
    engine::Log::Info("[TovelAds] Creating an interstitial for ad id " + _adId);
    _loadingAction = [this] { LoadAd(); };
    _timeoutCheckAction = [this] { TimeoutCheck(); };
    CacheLogs();
    _loadedToken = AdsEvents::OnInterstitialLoadedEvent.Add([this](auto& id) { OnLoaded(id); });
    _shownToken = AdsEvents::OnInterstitialShownEvent.Add([this](auto& id) { OnShown(id); });
    _clickedToken = AdsEvents::OnInterstitialClickedEvent.Add([this](auto& id) { OnClicked(id); });
    _closedToken = AdsEvents::OnInterstitialClosedEvent.Add([this](auto& id) { OnClosed(id); });
    _expiredToken = AdsEvents::OnInterstitialExpiredEvent.Add([this](auto& id) { OnExpired(id); });
    _failedToken = AdsEvents::OnInterstitialFailedEvent.Add(
        [this](auto& id, auto& error) { OnFailed(id, error); });
    if (TovelAds::autoLoad) LoadAd();
}

void InterstitialAd::CacheLogs() {
    const std::string& id = _adId;
    _loadingLog = "[TovelAds] Loading interstitial for ad id " + id;
    _loadedLog = "[TovelAds] Interstitial ad for ad id " + id + " loaded";
    _showLog = "[TovelAds] Showing interstitial for ad id " + id;
    _isShownLog = "[TovelAds] Interstitial for ad id " + id + " displayed";
    _clickLog = "[TovelAds] Interstitial ad for ad id " + id + " clicked";
    _closeLog = "[TovelAds] Interstitial for ad id " + id + " closed";
    _expireLog = "[TovelAds] Interstitial for ad id " + id + " expired";
    _failLog = "[TovelAds] Interstitial for ad id " + id + " failed to load";
}

void InterstitialAd::LoadAd() {
    engine::Log::Info(_loadingLog);
    _loaded = false;
    _nativeAds->LoadInterstitialAd(_adId);
}

void InterstitialAd::Show() {
    engine::Log::Info(_showLog);
    _shown = false;
    _nativeAds->ShowInterstitialAd();
    TovelMobBehaviour::InvokeAfter(_timeoutCheckAction, _timeoutWait);
}

void InterstitialAd::Destroy() {
    engine::Log::Info("[TovelAds] Destroying interstitial for ad id " + _adId);
    AdsEvents::OnInterstitialLoadedEvent.Remove(_loadedToken);
    AdsEvents::OnInterstitialShownEvent.Remove(_shownToken);
    AdsEvents::OnInterstitialClickedEvent.Remove(_clickedToken);
    AdsEvents::OnInterstitialClosedEvent.Remove(_closedToken);
    AdsEvents::OnInterstitialExpiredEvent.Remove(_expiredToken);
    AdsEvents::OnInterstitialFailedEvent.Remove(_failedToken);
}

void InterstitialAd::Complete() {
    if (Action done = std::exchange(OnCompleted, nullptr)) done();
    if (TovelAds::autoLoad) {
        LoadAd();
    } else {
        _loaded = false;
    }
}

void InterstitialAd::TimeoutCheck() {
    if (_shown) return;
    engine::Log::Warning("Intersitial show timeout. Force to complete the Interstitial.");
    Complete();
}

void InterstitialAd::OnLoaded(const std::string& adId) {
    if (adId != _adId) return;
    _loaded = true;
    engine::Log::Info(_loadedLog);
    if (OnAdLoaded) OnAdLoaded();
}

void InterstitialAd::OnShown(const std::string& adId) {
    if (adId != _adId) return;
    engine::Log::Info(_isShownLog);
    _shown = true;
}

void InterstitialAd::OnClicked(const std::string& adId) {
    if (adId != _adId) return;
    engine::Log::Info(_clickLog);
    if (OnAdClicked) OnAdClicked();
}

void InterstitialAd::OnClosed(const std::string& adId) {
    if (adId != _adId) return;
    engine::Log::Info(_closeLog);
    Complete();
}

void InterstitialAd::OnExpired(const std::string& adId) {
    if (adId != _adId) return;
    engine::Log::Info(_expireLog);
    if (TovelAds::autoLoad) LoadAd();
}

void InterstitialAd::OnFailed(const std::string& adId, const std::string& error) {
    if (adId != _adId) return;
    AdRetry::AfterLoadFailure(_failLog, error, _loadingAction, _retryWait);
    if (OnAdFailed) OnAdFailed();
}

}  // namespace Tovel::Mob::Internal::Ads
