#pragma once
// InterstitialAd: the interstitial slot. Like the rewarded video it follows its own ad
// id's events, loads by itself and runs the show's handler once; in addition a show that
// the provider never reports on screen is completed after 5 s, and clicks are passed on.
// The handler still sees the unit loaded. Main thread only.

#include <string>

#include "engine/core/Routine.h"
#include "mob/Actions.h"
#include "mob/internal/ads/AdsEvent.h"

namespace Tovel::Mob::Internal::Ads {

class INativeAds;

class InterstitialAd {
public:
    InterstitialAd(INativeAds* nativeAds, std::string adId);
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    Action OnAdLoaded;
    Action OnCompleted;  // set by the core for each show; runs once
    Action OnAdClicked;
    Action OnAdFailed;

    bool IsLoaded() const { return _loaded; }
    // Asks the provider to show and arms the 5-second check for the on-screen event.
    void Show();
    void Destroy();

private:
    void LoadAd();
    void CacheLogs();
    void Complete();
    void TimeoutCheck();
    void OnLoaded(const std::string& adId);
    void OnShown(const std::string& adId);
    void OnClicked(const std::string& adId);
    void OnClosed(const std::string& adId);
    void OnExpired(const std::string& adId);
    void OnFailed(const std::string& adId, const std::string& error);

    INativeAds* _nativeAds;
    std::string _adId;
    bool _loaded = false;
    bool _shown = false;
    Action _loadingAction;
    Action _timeoutCheckAction;
    engine::Wait _timeoutWait{/*seconds=*/5.0f};
    engine::Wait _retryWait{/*seconds=*/3.0f};
    std::string _loadingLog, _loadedLog, _showLog, _isShownLog, _clickLog, _closeLog, _expireLog,
        _failLog;
    AdsEventToken _loadedToken, _shownToken, _clickedToken, _closedToken, _expiredToken,
        _failedToken;
};

}  // namespace Tovel::Mob::Internal::Ads
