/*
 * Connects one banner id to the native ad provider and to the shared banner events. Show and Hide
 * go down to the provider; results come back through AdsEvents, are filtered by ad id, logged and
 * passed to the public handlers. The subscriptions capture `this`, so they must not outlive the
 * unit.
 */
#include "mob/internal/ads/BannerAd.h"

#include <utility>

#include "engine/log/Log.h"
#include "mob/internal/ads/AdsEvents.h"
#include "mob/internal/ads/INativeAds.h"

namespace Tovel::Mob::Internal::Ads {

BannerAd::BannerAd(INativeAds* nativeAds, std::string adId)
    : _nativeAds(nativeAds), _adId(std::move(adId)) {
    engine::Log::Info("[TovelAds] Creating a banner for ad id " + _adId);
    // The id never changes after construction, so the log lines are built once here and reused.
    CacheLogs();
    _subscriptions.push_back(
        AdsEvents::OnBannerShownEvent.Subscribe([this](auto& id) { OnShown(id); }));
    _subscriptions.push_back(
        AdsEvents::OnBannerClickedEvent.Subscribe([this](auto& id) { OnClicked(id); }));
    _subscriptions.push_back(AdsEvents::OnBannerFailedEvent.Subscribe(
        [this](auto& id, auto& error) { OnFailed(id, error); }));
}

void BannerAd::CacheLogs() {
    const std::string& id = _adId;
    _showLog = "[TovelAds] Showing banner for ad id " + id;
    _isShownLog = "[TovelAds] Banner ad for ad id " + id + " displayed";
    _hideLog = "[TovelAds] Hiding banner for ad id " + id;
    _clickLog = "[TovelAds] Banner ad for ad id " + id + " clicked";
    _failLog = "[TovelAds] Banner ad for ad id " + id + " failed";
}

void BannerAd::Show(BannerAdPosition position) {
    engine::Log::Info(_showLog);
    // The simulator raises the shown event inside this call, so OnAdShown must be set before Show.
    _nativeAds->DisplayBannerAd(_adId, position);
}

void BannerAd::Hide() {
    engine::Log::Info(_hideLog);
    _nativeAds->RemoveBannerAd();
}

void BannerAd::Destroy() {
    engine::Log::Info("[TovelAds] Destroying banner for ad id " + _adId);
    _subscriptions.clear();
}

void BannerAd::OnShown(const std::string& adId) {
    if (adId != _adId) return;
    engine::Log::Info(_isShownLog);
    // The handler is taken out before it runs, so one that sets OnAdShown for the next show does
    // not have it cleared afterwards.
    if (Action shown = std::exchange(OnAdShown, nullptr)) shown();
}

void BannerAd::OnClicked(const std::string& adId) {
    if (adId != _adId) return;
    engine::Log::Info(_clickLog);
    if (OnAdClicked) OnAdClicked();
}

void BannerAd::OnFailed(const std::string& adId, const std::string& error) {
    if (adId != _adId) return;
    engine::Log::Warning(_failLog);
    engine::Log::Warning(error);
    if (OnAdFailed) OnAdFailed();
}

}  // namespace Tovel::Mob::Internal::Ads
