#pragma once
// ProviderType: the ad networks a configuration can name. Only TouTiao has a provider;
// None switches ads off.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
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

// Reads the number a settings asset gives (any 32-bit value, named or not); throws
// nlohmann::json::exception for anything else.
void from_json(const nlohmann::json& j, ProviderType& type);

}  // namespace Tovel::Mob::Internal::Ads
