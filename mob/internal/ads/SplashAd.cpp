/*
 * Runs a splash from request to completion and makes sure that the app is released once. Show
 * either completes at once or arms a time-out and asks the provider; the completed and failed
 * events and the time-out all end in Complete, which runs the two handlers. The time-out counts
 * only while _waiting is set and its show is the latest one.
 */
#include "mob/internal/ads/SplashAd.h"

#include <utility>

#include "engine/log/Log.h"
#include "mob/TovelAnalytics.h"
#include "mob/internal/TovelMobBehaviour.h"
#include "mob/internal/ads/AdsEvents.h"
#include "mob/internal/ads/INativeAds.h"

namespace Tovel::Mob::Internal::Ads {

SplashAd::SplashAd(INativeAds* nativeAds, std::string adId, bool dontDisplayOnFirstLaunch)
    : _nativeAds(nativeAds),
      _adId(std::move(adId)),
      _dontShowOnFirstLaunch(dontDisplayOnFirstLaunch) {
    engine::Log::Info("[TovelAds] Creating a splash for ad id " + _adId);
    // Shown is a report: the time-out is only for a network that never answers.
    _shown = AdsEvents::OnSplashShownEvent.Subscribe([this] { _waiting = false; });
    _completed = AdsEvents::OnSplashCompletedEvent.Subscribe([this] { OnCompleted(); });
    _failed = AdsEvents::OnSplashFailedEvent.Subscribe([this](auto& error) { OnFailed(error); });
}

void SplashAd::Show() {
    // A launch count of 1 skips the splash; from 2 on it is shown.
    if (_dontShowOnFirstLaunch && TovelAnalytics::GetAppLaunchCount() <= 1) {
        engine::Log::Info("[TovelAds] Skipping splash for app first launch.");
        Complete();
        return;
    }
    engine::Log::Info("[TovelAds] Showing splash for ad id " + _adId);
    // Set before the provider is called, so that an answer raised inside ShowSplashAd clears the
    // flag and is not overwritten.
    _waiting = true;
    const unsigned show = ++_shows;
    std::weak_ptr<SplashAd> weak = weak_from_this();
    TovelMobBehaviour::InvokeAfter(
        [weak, show] {
            // The weak pointer lets the unit die before the timer fires. The number rejects stale
            // timers: if show 1 ends at 3 s and show 2 starts at 5 s, the first timer fires at 10
            // s, finds _shows at 2 and returns.
            std::shared_ptr<SplashAd> self = weak.lock();
            if (!self || !self->_waiting || self->_shows != show) return;
            self->OnFailed("Splash ad timed out: no answer from the ad network");
        },
        _timeoutWait);
    _nativeAds->ShowSplashAd(_adId);
}

void SplashAd::Destroy() {
    engine::Log::Info("[TovelAds] Destroying splash for ad id " + _adId);
    _shown.Reset();
    _completed.Reset();
    _failed.Reset();
    cleanupAction = nullptr;
    _nativeAds = nullptr;
    onComplete = nullptr;
}

void SplashAd::Complete() {
    _waiting = false;
    // Either handler may clean the unit up; it must outlive them.
    const std::shared_ptr<SplashAd> self = shared_from_this();
    // Each handler is emptied before it runs, so a second report, or a call back into Complete,
    // finds nothing left to run.
    if (Action done = std::exchange(onComplete, nullptr)) done();
    if (Action cleanup = std::exchange(cleanupAction, nullptr)) cleanup();
}

void SplashAd::OnCompleted() {
    engine::Log::Info("[TovelAds] Splash for ad id " + _adId + " completed");
    Complete();
}

void SplashAd::OnFailed(const std::string& error) {
    engine::Log::Warning("[TovelAds] Splash for ad id " + _adId + " failed");
    engine::Log::Warning(error);
    Complete();
}

}  // namespace Tovel::Mob::Internal::Ads
