#pragma once
// FullscreenVideoAd: the full-screen video slot. A show completes on close or play
// failure; the unit reads as not loaded before the handler runs. Main thread only.

#include <string>

#include "mob/internal/ads/AdUnit.h"

namespace Tovel::Mob::Internal::Ads {

class FullscreenVideoAd final : public AdUnit<> {
public:
    FullscreenVideoAd(INativeAds* nativeAds, std::string adId);
};

}  // namespace Tovel::Mob::Internal::Ads
