#include "mob/internal/ads/ProviderType.h"

namespace Tovel::Mob::Internal::Ads {

std::string ProviderTypeName(ProviderType type) {
    switch (type) {
        case ProviderType::None:
            return "None";
        case ProviderType::GuangDianTong:
            return "GuangDianTong";
        case ProviderType::TouTiao:
            return "TouTiao";
        case ProviderType::HuoXingRen:
            return "HuoXingRen";
        case ProviderType::AdTiming:
            return "AdTiming";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Tovel::Mob::Internal::Ads
