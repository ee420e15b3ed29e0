#include "mob/internal/ads/RewardedVideoAd.h"

#include <utility>

#include "engine/log/Log.h"
#include "mob/TovelAds.h"
#include "mob/internal/ads/AdRetry.h"
#include "mob/internal/ads/AdsEvents.h"
#include "mob/internal/ads/INativeAds.h"

namespace Tovel::Mob::Internal::Ads {

RewardedVideoAd::RewardedVideoAd(INativeAds* nativeAds, std::string adId)
    : _nativeAds(nativeAds), _adId(std::move(adId)) {
    engine::Log::Info("[TovelAds] Creating a rewarded video for ad id " + _adId);
    _loadingAction = [this] { LoadAd(); };
    CacheLogs();
    _loadedToken = AdsEvents::OnRewardedVideoLoadedEvent.Add([this](auto& id) { OnLoaded(id); });
    _rewardToken =
        AdsEvents::OnRewardedVideoGotRewardEvent.Add([this](auto& id) { OnGotReward(id); });
    _closedToken = AdsEvents::OnRewardedVideoClosedEvent.Add([this](auto& id) { OnClosed(id); });
    _expiredToken = AdsEvents::OnRewardedVideoExpiredEvent.Add([this](auto& id) { OnExpired(id); });
    _failedToLoadToken = AdsEvents::OnRewardedVideoFailedToLoadEvent.Add(
        [this](auto& id, auto& error) { OnFailedToLoad(id, error); });
    _failedToPlayToken = AdsEvents::OnRewardedVideoFailedToPlayEvent.Add(
        [this](auto& id, auto& error) { OnFailedToPlay(id, error); });
    if (TovelAds::autoLoad) LoadAd();
}

void RewardedVideoAd::CacheLogs() {
    const std::string& id = _adId;
    _loadingLog = "[TovelAds] Loading rewarded video for ad id " + id;
    _loadedLog = "[TovelAds] Rewarded video ad for ad id " + id + " loaded";
    _showLog = "[TovelAds] Showing rewarded video for ad id " + id;
    _getRewardLog = "[TovelAds] Rewarded video ad for ad id " + id + " did get reward";
    _closeLog = "[TovelAds] Rewarded video for ad id " + id + " closed";
    _expireLog = "[TovelAds] Rewarded video for ad id " + id + " expired";
    _failToLoadLog = "[TovelAds] Rewarded video for ad id " + id + " failed to load";
    _failToPlayLog = "[TovelAds] Rewarded video for ad id " + id + " failed to play";
}

void RewardedVideoAd::LoadAd() {
    engine::Log::Info(_loadingLog);
    _loaded = false;
    _nativeAds->LoadRewardedVideoAd(_adId);
}

void RewardedVideoAd::Show() {
    engine::Log::Info(_showLog);
    _nativeAds->ShowRewardedVideoAd(_adId);
    _loaded = false;
}

void RewardedVideoAd::Destroy() {
    engine::Log::Info("[TovelAds] Destroying rewarded video for ad id " + _adId);
    AdsEvents::OnRewardedVideoLoadedEvent.Remove(_loadedToken);
    AdsEvents::OnRewardedVideoGotRewardEvent.Remove(_rewardToken);
    AdsEvents::OnRewardedVideoClosedEvent.Remove(_closedToken);
    AdsEvents::OnRewardedVideoExpiredEvent.Remove(_expiredToken);
    AdsEvents::OnRewardedVideoFailedToLoadEvent.Remove(_failedToLoadToken);
    AdsEvents::OnRewardedVideoFailedToPlayEvent.Remove(_failedToPlayToken);
}

void RewardedVideoAd::Complete(bool rewarded) {
    // Taken out before it runs, so a handler that shows again keeps its new handler.
    if (BoolAction done = std::exchange(OnCompleted, nullptr)) done(rewarded);
    if (TovelAds::autoLoad) {
        LoadAd();
    } else {
        _loaded = false;
    }
}

void RewardedVideoAd::OnLoaded(const std::string& adId) {
    if (adId != _adId) return;
    _loaded = true;
    engine::Log::Info(_loadedLog);
    if (OnAdLoaded) OnAdLoaded();
}

void RewardedVideoAd::OnGotReward(const std::string& adId) {
    if (adId != _adId) return;
    engine::Log::Info(_getRewardLog);
    Complete(true);
}

void RewardedVideoAd::OnClosed(const std::string& adId) {
    if (adId != _adId) return;
    engine::Log::Info(_closeLog);
    Complete(false);
}

void RewardedVideoAd::OnExpired(const std::string& adId) {
    if (adId != _adId) return;
    engine::Log::Info(_expireLog);
    if (TovelAds::autoLoad) LoadAd();
}

void RewardedVideoAd::OnFailedToLoad(const std::string& adId, const std::string& error) {
    if (adId != _adId) return;
    AdRetry::AfterLoadFailure(_failToLoadLog, error, _loadingAction, _retryWait);
    if (OnAdFailed) OnAdFailed();
}

void RewardedVideoAd::OnFailedToPlay(const std::string& adId, const std::string& error) {
    if (adId != _adId) return;
    engine::Log::Warning(_failToPlayLog);
    engine::Log::Warning(error);
    Complete(false);
}

}  // namespace Tovel::Mob::Internal::Ads
