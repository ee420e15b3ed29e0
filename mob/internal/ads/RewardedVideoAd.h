#pragma once
// RewardedVideoAd: one rewarded-video slot. Listens to the provider's rewarded-video
// events for its own ad id (others are ignored), tracks whether an ad is ready, runs the
// show's completion handler once (true when the user earned the reward, false on close or
// play failure) and, with auto-load, loads the next ad by itself. Main thread only.

#include <string>

#include "engine/core/Routine.h"
#include "mob/Actions.h"
#include "mob/internal/ads/AdsEvent.h"

namespace Tovel::Mob::Internal::Ads {

class INativeAds;

class RewardedVideoAd {
public:
    // Subscribes to the events and, with auto-load, sends the first load request.
    RewardedVideoAd(INativeAds* nativeAds, std::string adId);
    RewardedVideoAd(const RewardedVideoAd&) = delete;
    RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;

    Action OnAdFailed;
    Action OnAdLoaded;
    BoolAction OnCompleted;  // set by the core for each show; runs once

    bool IsLoaded() const { return _loaded; }
    // Asks the provider to play the loaded ad; the unit is not loaded from then on.
    void Show();
    // Logs and unsubscribes; the unit hears no more events.
    void Destroy();

private:
    void LoadAd();
    void CacheLogs();
    void Complete(bool rewarded);
    void OnLoaded(const std::string& adId);
    void OnGotReward(const std::string& adId);
    void OnClosed(const std::string& adId);
    void OnExpired(const std::string& adId);
    void OnFailedToLoad(const std::string& adId, const std::string& error);
    void OnFailedToPlay(const std::string& adId, const std::string& error);

    INativeAds* _nativeAds;
    std::string _adId;
    bool _loaded = false;
    Action _loadingAction;
    engine::Wait _retryWait{/*seconds=*/3.0f};
    std::string _loadingLog, _loadedLog, _showLog, _getRewardLog, _closeLog, _expireLog,
        _failToLoadLog, _failToPlayLog;
    AdsEventToken _loadedToken, _rewardToken, _closedToken, _expiredToken, _failedToLoadToken,
        _failedToPlayToken;
};

}  // namespace Tovel::Mob::Internal::Ads
