#pragma once
// FullscreenVideoAd: the full-screen video slot. Follows its own ad id's events, loads by
// itself and runs the show's handler once, on close or play failure; the unit reads as
// not loaded before the handler runs. Main thread only.

#include <string>

#include "engine/core/Routine.h"
#include "mob/Actions.h"
#include "mob/internal/ads/AdsEvent.h"

namespace Tovel::Mob::Internal::Ads {

class INativeAds;

class FullscreenVideoAd {
public:
    FullscreenVideoAd(INativeAds* nativeAds, std::string adId);
    FullscreenVideoAd(const FullscreenVideoAd&) = delete;
    FullscreenVideoAd& operator=(const FullscreenVideoAd&) = delete;

    Action OnAdLoaded;
    Action OnCompleted;  // set by the core for each show; runs once
    Action OnAdFailed;

    bool IsLoaded() const { return _loaded; }
    void Show();
    void Destroy();

private:
    void LoadAd();
    void CacheLogs();
    void Complete();
    void OnLoaded(const std::string& adId);
    void OnClosed(const std::string& adId);
    void OnExpired(const std::string& adId);
    void OnFailedToLoad(const std::string& adId, const std::string& error);
    void OnFailedToPlay(const std::string& adId, const std::string& error);

    INativeAds* _nativeAds;
    std::string _adId;
    bool _loaded = false;
    Action _loadingAction;
    engine::Wait _retryWait{/*seconds=*/3.0f};
    std::string _loadingLog, _loadedLog, _showLog, _closeLog, _expireLog, _failToLoadLog,
        _failToPlayLog;
    AdsEventToken _loadedToken, _closedToken, _expiredToken, _failedToLoadToken, _failedToPlayToken;
};

}  // namespace Tovel::Mob::Internal::Ads
