#pragma once
// RewardedVideoAd: one rewarded-video slot. Its completion handler gets true when the
// user earned the reward, false on close or play failure; the unit is not loaded from
// the show request on. Main thread only.

#include <string>

#include "mob/internal/ads/AdUnit.h"

namespace Tovel::Mob::Internal::Ads {

class RewardedVideoAd final : public AdUnit<bool> {
public:
    RewardedVideoAd(INativeAds* nativeAds, std::string adId);

private:
    std::string _getRewardLog;
};

}  // namespace Tovel::Mob::Internal::Ads
