#pragma once
// ProviderType: the ad networks a configuration can name. Only TouTiao has a provider;
// None switches ads off.

#include <cstdint>
#include <string>

namespace Tovel::Mob::Internal::Ads {

enum class ProviderType : std::int32_t {
    None = 0,
    GuangDianTong = 1,
    TouTiao = 2,
    HuoXingRen = 3,
    AdTiming = 4,
};

// The enumerator's name ("TouTiao"); the number for a value outside the enumeration.
std::string ProviderTypeName(ProviderType type);

}  // namespace Tovel::Mob::Internal::Ads
