#pragma once
// BannerAd: the banner slot. No load state: showing asks the provider to display the
// banner at a position (again, if it is up already), hiding removes it. Follows its own
// ad id's events: the shown handler runs once per show and is cleared, the failure and
// click handlers stay. Main thread only.

#include <string>
#include <vector>

#include "mob/Actions.h"
#include "mob/internal/ads/AdsEvent.h"
#include "mob/internal/ads/BannerAdPosition.h"

namespace Tovel::Mob::Internal::Ads {

class INativeAds;

class BannerAd {
public:
    BannerAd(INativeAds* nativeAds, std::string adId);
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    Action OnAdClicked;
    Action OnAdFailed;  // set by the core
    Action OnAdShown;   // set by the core; runs once

    void Show(BannerAdPosition position);
    void Hide();
    // Logs and unsubscribes; the unit hears no more events.
    void Destroy();

private:
    void CacheLogs();
    void OnShown(const std::string& adId);
    void OnClicked(const std::string& adId);
    void OnFailed(const std::string& adId, const std::string& error);

    INativeAds* _nativeAds;
    std::string _adId;
    std::string _showLog, _isShownLog, _hideLog, _clickLog, _failLog;
    std::vector<AdsSubscription> _subscriptions;
};

}  // namespace Tovel::Mob::Internal::Ads
