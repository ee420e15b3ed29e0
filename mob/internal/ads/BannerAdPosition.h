#pragma once
// BannerAdPosition: where a banner sits; handed to the ad network's wrapper as its number.

#include <cstdint>

namespace Tovel::Mob::Internal::Ads {

enum class BannerAdPosition : std::int32_t { Bottom = 0, Top = 1 };

}  // namespace Tovel::Mob::Internal::Ads
