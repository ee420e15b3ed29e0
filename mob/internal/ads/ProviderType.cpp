/*
 * Turns the numbers in JSON settings into ProviderType values and those values into text, keeping
 * unknown numbers instead of rejecting them.
 */
#include "mob/internal/ads/ProviderType.h"

#include "engine/web/Json.h"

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
    // A value with no enumerator, such as 7, matches no case and comes back as "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

void from_json(const nlohmann::json& j, ProviderType& type) {
    type = static_cast<ProviderType>(engine::WholeNumber<std::int32_t>(j));
}

}  // namespace Tovel::Mob::Internal::Ads
