#pragma once
// TovelSettings: what the package boots from, one ad configuration and one analytics
// configuration per platform. Only the Android ones are read; the iOS ones are carried
// along. A configuration missing from the asset (or null there) is none, which the cores
// report as a configuration fault.

#include <nlohmann/json.hpp>
#include <optional>

#include "mob/internal/ads/AdSlots.h"
#include "mob/internal/analytics/AnalyticsConfig.h"

namespace Tovel::Mob {

struct TovelSettings {
    std::optional<Internal::Ads::AdSlots> AndroidAdSlots;
    std::optional<Internal::Ads::AdSlots> iOSAdSlots;
    std::optional<Internal::Analytics::AnalyticsConfig> AndroidAnalytics;
    std::optional<Internal::Analytics::AnalyticsConfig> iOSAnalytics;
};

// Throws nlohmann::json::exception for a value of the wrong type.
void from_json(const nlohmann::json& j, TovelSettings& settings);

}  // namespace Tovel::Mob
