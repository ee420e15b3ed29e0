/*
 * Describes the full-screen video to the shared AdUnit base as one table of wording, provider
 * calls and events, so the class itself needs only a constructor and adds no behaviour.
 */
#include "mob/internal/ads/FullscreenVideoAd.h"

#include <utility>

#include "mob/internal/ads/INativeAds.h"

namespace Tovel::Mob::Internal::Ads {

namespace {
// The show lambda drops the ad id because ShowFullscreenVideoAd takes none.
const AdUnitKind kFullscreenVideo = {
    "a fullscreen video",
    "fullscreen video",
    "Fullscreen video",
    &INativeAds::LoadFullscreenVideoAd,
    [](INativeAds& nativeAds, const std::string&) { nativeAds.ShowFullscreenVideoAd(); },
    AdUnitKind::Unload::BeforeCompletion,
    &AdsEvents::OnFullscreenVideoLoadedEvent,
    &AdsEvents::OnFullscreenVideoClosedEvent,
    &AdsEvents::OnFullscreenVideoExpiredEvent,
    &AdsEvents::OnFullscreenVideoFailedToLoadEvent,
    &AdsEvents::OnFullscreenVideoFailedToPlayEvent,
};
}  // namespace

FullscreenVideoAd::FullscreenVideoAd(INativeAds* nativeAds, std::string adId)
    : AdUnit(kFullscreenVideo, nativeAds, std::move(adId)) {}

}  // namespace Tovel::Mob::Internal::Ads
