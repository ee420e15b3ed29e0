#include "mob/internal/ads/FullscreenVideoAd.h"

#include <utility>

#include "engine/log/Log.h"
#include "mob/TovelAds.h"
#include "mob/internal/ads/AdRetry.h"
#include "mob/internal/ads/AdsEvents.h"
#include "mob/internal/ads/INativeAds.h"

namespace Tovel::Mob::Internal::Ads {

FullscreenVideoAd::FullscreenVideoAd(INativeAds* nativeAds, std::string adId)
    : _nativeAds(nativeAds), _adId(std::move(adId)) {
    engine::Log::Info("[TovelAds] Creating a fullscreen video for ad id " + _adId);
    _loadingAction = [this] { LoadAd(); };
    CacheLogs();
    _loadedToken = AdsEvents::OnFullscreenVideoLoadedEvent.Add([this](auto& id) { OnLoaded(id); });
    _closedToken = AdsEvents::OnFullscreenVideoClosedEvent.Add([this](auto& id) { OnClosed(id); });
    _expiredToken =
        AdsEvents::OnFullscreenVideoExpiredEvent.Add([this](auto& id) { OnExpired(id); });
    _failedToLoadToken = AdsEvents::OnFullscreenVideoFailedToLoadEvent.Add(
        [this](auto& id, auto& error) { OnFailedToLoad(id, error); });
    _failedToPlayToken = AdsEvents::OnFullscreenVideoFailedToPlayEvent.Add(
        [this](auto& id, auto& error) { OnFailedToPlay(id, error); });
    if (TovelAds::autoLoad) LoadAd();
}

void FullscreenVideoAd::CacheLogs() {
    const std::string& id = _adId;
    _loadingLog = "[TovelAds] Loading fullscreen video for ad id " + id;
    _loadedLog = "[TovelAds] Fullscreen video ad for ad id " + id + " loaded";
    _showLog = "[TovelAds] Showing fullscreen video for ad id " + id;
    _closeLog = "[TovelAds] Fullscreen video for ad id " + id + " closed";
    _expireLog = "[TovelAds] Fullscreen video for ad id " + id + " expired";
    _failToLoadLog = "[TovelAds] Fullscreen video for ad id " + id + " failed to load";
    _failToPlayLog = "[TovelAds] Fullscreen video for ad id " + id + " failed to play";
}

void FullscreenVideoAd::LoadAd() {
    engine::Log::Info(_loadingLog);
    _loaded = false;
    _nativeAds->LoadFullscreenVideoAd(_adId);
}

void FullscreenVideoAd::Show() {
    engine::Log::Info(_showLog);
    _nativeAds->ShowFullscreenVideoAd();
}

void FullscreenVideoAd::Destroy() {
    engine::Log::Info("[TovelAds] Destroying fullscreen video for ad id " + _adId);
    AdsEvents::OnFullscreenVideoLoadedEvent.Remove(_loadedToken);
    AdsEvents::OnFullscreenVideoClosedEvent.Remove(_closedToken);
    AdsEvents::OnFullscreenVideoExpiredEvent.Remove(_expiredToken);
    AdsEvents::OnFullscreenVideoFailedToLoadEvent.Remove(_failedToLoadToken);
    AdsEvents::OnFullscreenVideoFailedToPlayEvent.Remove(_failedToPlayToken);
}

void FullscreenVideoAd::Complete() {
    _loaded = false;
    if (Action done = std::exchange(OnCompleted, nullptr)) done();
    if (TovelAds::autoLoad) LoadAd();
}

void FullscreenVideoAd::OnLoaded(const std::string& adId) {
    if (adId != _adId) return;
    _loaded = true;
    engine::Log::Info(_loadedLog);
    if (OnAdLoaded) OnAdLoaded();
}

void FullscreenVideoAd::OnClosed(const std::string& adId) {
    if (adId != _adId) return;
    engine::Log::Info(_closeLog);
    Complete();
}

void FullscreenVideoAd::OnExpired(const std::string& adId) {
    if (adId != _adId) return;
    engine::Log::Info(_expireLog);
    if (TovelAds::autoLoad) LoadAd();
}

void FullscreenVideoAd::OnFailedToLoad(const std::string& adId, const std::string& error) {
    if (adId != _adId) return;
    AdRetry::AfterLoadFailure(_failToLoadLog, error, _loadingAction, _retryWait);
    if (OnAdFailed) OnAdFailed();
}

void FullscreenVideoAd::OnFailedToPlay(const std::string& adId, const std::string& error) {
    if (adId != _adId) return;
    engine::Log::Warning(_failToPlayLog);
    engine::Log::Warning(error);
    Complete();
}

}  // namespace Tovel::Mob::Internal::Ads
