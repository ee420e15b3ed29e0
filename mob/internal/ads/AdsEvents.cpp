/*
 * Holds the ad package's process-wide events and gives each a raise function that passes its
 * arguments straight to AdsEvent::Raise. Delivery is synchronous: a raise returns after the
 * handlers have run, so their work happens inside the raiser's call. Nothing is queued or
 * remembered, so a unit that subscribes after a raise has missed it. Strings go by reference from
 * the raiser to the handlers, without a copy.
 */
#include "mob/internal/ads/AdsEvents.h"

namespace Tovel::Mob::Internal::Ads {

// Each event allocates its handler list during static initialisation, whose order across source
// files is unspecified, so do not subscribe from another file's static initialiser: the event may
// not exist yet.
AdsEvents::IdEvent AdsEvents::OnRewardedVideoLoadedEvent;
AdsEvents::IdEvent AdsEvents::OnRewardedVideoGotRewardEvent;
AdsEvents::IdEvent AdsEvents::OnRewardedVideoClosedEvent;
AdsEvents::IdEvent AdsEvents::OnRewardedVideoExpiredEvent;
AdsEvents::IdErrorEvent AdsEvents::OnRewardedVideoFailedToLoadEvent;
AdsEvents::IdErrorEvent AdsEvents::OnRewardedVideoFailedToPlayEvent;
AdsEvents::IdEvent AdsEvents::OnInterstitialLoadedEvent;
AdsEvents::IdEvent AdsEvents::OnInterstitialShownEvent;
AdsEvents::IdEvent AdsEvents::OnInterstitialClickedEvent;
AdsEvents::IdEvent AdsEvents::OnInterstitialClosedEvent;
AdsEvents::IdEvent AdsEvents::OnInterstitialExpiredEvent;
AdsEvents::IdErrorEvent AdsEvents::OnInterstitialFailedEvent;
AdsEvents::IdEvent AdsEvents::OnFullscreenVideoLoadedEvent;
AdsEvents::IdEvent AdsEvents::OnFullscreenVideoClosedEvent;
AdsEvents::IdEvent AdsEvents::OnFullscreenVideoExpiredEvent;
AdsEvents::IdErrorEvent AdsEvents::OnFullscreenVideoFailedToLoadEvent;
AdsEvents::IdErrorEvent AdsEvents::OnFullscreenVideoFailedToPlayEvent;
AdsEvents::IdEvent AdsEvents::OnBannerShownEvent;
AdsEvents::IdEvent AdsEvents::OnBannerClickedEvent;
AdsEvents::IdErrorEvent AdsEvents::OnBannerFailedEvent;
// Splash events carry no ad id, so a subscriber cannot filter them by id as it can the others.
AdsEvents::PlainEvent AdsEvents::OnSplashShownEvent;
AdsEvents::PlainEvent AdsEvents::OnSplashCompletedEvent;
AdsEvents::ErrorEvent AdsEvents::OnSplashFailedEvent;

// Reaches the subscribers of every ad id, so each handler has to compare `adId` with its own, as
// BannerAd does. With three units subscribed, one raise runs three handlers and the id decides
// which of them acts.
void AdsEvents::RaiseRewardedVideoLoadedEvent(const std::string& adId) {
    OnRewardedVideoLoadedEvent.Raise(adId);
}

void AdsEvents::RaiseRewardedVideoGotRewardEvent(const std::string& adId) {
    OnRewardedVideoGotRewardEvent.Raise(adId);
}

void AdsEvents::RaiseRewardedVideoClosedEvent(const std::string& adId) {
    OnRewardedVideoClosedEvent.Raise(adId);
}

void AdsEvents::RaiseRewardedVideoExpiredEvent(const std::string& adId) {
    OnRewardedVideoExpiredEvent.Raise(adId);
}

// Rewarded video reports a failed load and a failed show as separate events, so a subscriber knows
// which step went wrong. Both strings are references to the raiser's; a handler that needs one
// after the raise must copy it.
void AdsEvents::RaiseRewardedVideoFailedToLoadEvent(const std::string& adId,
                                                    const std::string& error) {
    OnRewardedVideoFailedToLoadEvent.Raise(adId, error);
}

void AdsEvents::RaiseRewardedVideoFailedToPlayEvent(const std::string& adId,
                                                    const std::string& error) {
    OnRewardedVideoFailedToPlayEvent.Raise(adId, error);
}

void AdsEvents::RaiseInterstitialLoadedEvent(const std::string& adId) {
    OnInterstitialLoadedEvent.Raise(adId);
}

// The simulator raises this from inside its show call, so the handlers run before
// ShowInterstitialAd returns there.
void AdsEvents::RaiseInterstitialShownEvent(const std::string& adId) {
    OnInterstitialShownEvent.Raise(adId);
}

void AdsEvents::RaiseInterstitialClickedEvent(const std::string& adId) {
    OnInterstitialClickedEvent.Raise(adId);
}

void AdsEvents::RaiseInterstitialClosedEvent(const std::string& adId) {
    OnInterstitialClosedEvent.Raise(adId);
}

void AdsEvents::RaiseInterstitialExpiredEvent(const std::string& adId) {
    OnInterstitialExpiredEvent.Raise(adId);
}

// Interstitials have a single failure event; the simulator raises it for a failed load.
void AdsEvents::RaiseInterstitialFailedEvent(const std::string& adId, const std::string& error) {
    OnInterstitialFailedEvent.Raise(adId, error);
}

void AdsEvents::RaiseFullscreenVideoLoadedEvent(const std::string& adId) {
    OnFullscreenVideoLoadedEvent.Raise(adId);
}

void AdsEvents::RaiseFullscreenVideoClosedEvent(const std::string& adId) {
    OnFullscreenVideoClosedEvent.Raise(adId);
}

void AdsEvents::RaiseFullscreenVideoExpiredEvent(const std::string& adId) {
    OnFullscreenVideoExpiredEvent.Raise(adId);
}

void AdsEvents::RaiseFullscreenVideoFailedToLoadEvent(const std::string& adId,
                                                      const std::string& error) {
    OnFullscreenVideoFailedToLoadEvent.Raise(adId, error);
}

void AdsEvents::RaiseFullscreenVideoFailedToPlayEvent(const std::string& adId,
                                                      const std::string& error) {
    OnFullscreenVideoFailedToPlayEvent.Raise(adId, error);
}

void AdsEvents::RaiseBannerShownEvent(const std::string& adId) {
    OnBannerShownEvent.Raise(adId);
}

void AdsEvents::RaiseBannerClickedEvent(const std::string& adId) {
    OnBannerClickedEvent.Raise(adId);
}

void AdsEvents::RaiseBannerFailedEvent(const std::string& adId, const std::string& error) {
    OnBannerFailedEvent.Raise(adId, error);
}

// In the simulator this comes before ShowSplashAd returns, and the completed event follows when
// the popup's OK button is pressed.
void AdsEvents::RaiseSplashShownEvent() {
    OnSplashShownEvent.Raise();
}

void AdsEvents::RaiseSplashCompletedEvent() {
    OnSplashCompletedEvent.Raise();
}

void AdsEvents::RaiseSplashFailedEvent(const std::string& error) {
    OnSplashFailedEvent.Raise(error);
}

}  // namespace Tovel::Mob::Internal::Ads
