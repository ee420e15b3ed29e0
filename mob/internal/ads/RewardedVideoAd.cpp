/*
 * Ties the rewarded video to AdUnit<bool> through a table of provider calls and events, and adds
 * the reward event, which has no place in that table, as the one that completes with true.
 */
#include "mob/internal/ads/RewardedVideoAd.h"

#include <utility>

#include "engine/log/Log.h"
#include "mob/internal/ads/INativeAds.h"

namespace Tovel::Mob::Internal::Ads {

namespace {
const AdUnitKind kRewardedVideo = {
    "a rewarded video",
    "rewarded video",
    "Rewarded video",
    &INativeAds::LoadRewardedVideoAd,
    [](INativeAds& nativeAds, const std::string& adId) { nativeAds.ShowRewardedVideoAd(adId); },
    AdUnitKind::Unload::AtShowRequest,
    &AdsEvents::OnRewardedVideoLoadedEvent,
    &AdsEvents::OnRewardedVideoClosedEvent,
    &AdsEvents::OnRewardedVideoExpiredEvent,
    &AdsEvents::OnRewardedVideoFailedToLoadEvent,
    &AdsEvents::OnRewardedVideoFailedToPlayEvent,
};
}  // namespace

RewardedVideoAd::RewardedVideoAd(INativeAds* nativeAds, std::string adId)
    : AdUnit(kRewardedVideo, nativeAds, std::move(adId)),
      _getRewardLog(AdEventLog(" did get reward")) {
    // The reward completes the show without waiting for a close. The simulator raises no closed
    // event after a reward, so waiting for one would leave the handler uncalled.
    Follow(AdsEvents::OnRewardedVideoGotRewardEvent, [this] {
        engine::Log::Info(_getRewardLog);
        Complete(/*rewarded=*/true);
    });
}

}  // namespace Tovel::Mob::Internal::Ads
