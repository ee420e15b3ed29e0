#pragma once
// AdSlots: the ad configuration of one platform, read from the settings asset. Empty ids
// mean no such slot.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "mob/internal/ads/ProviderType.h"

namespace Tovel::Mob::Internal::Ads {

struct AdSlots {
    ProviderType Provider = ProviderType::None;
    std::string AdsAppId;
    bool UseConfigOnServer = false;
    // The index in this list is the index callers pass for a rewarded video.
    std::vector<std::string> RewardVideoAdIds;
    std::string InterstitialAdId;
    std::string FullscreenVideoAdId;
    std::string BannerAdId;
    std::string SplashAdId;
    bool DontDisplaySplashOnFirstLaunch = true;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdSlots, Provider, AdsAppId, UseConfigOnServer,
                                                RewardVideoAdIds, InterstitialAdId,
                                                FullscreenVideoAdId, BannerAdId, SplashAdId,
                                                DontDisplaySplashOnFirstLaunch)

}  // namespace Tovel::Mob::Internal::Ads
