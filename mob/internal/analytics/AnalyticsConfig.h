#pragma once
// AnalyticsConfig: the analytics part of the settings asset: which vendor, and what the
// vendor's SDK is told about the app.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/web/Json.h"

namespace Tovel::Mob::Internal::Analytics {

enum class AnalyticsVendor : std::int32_t { None = 0, TalkingData = 1, Umeng = 2, DataRangers = 3 };

// Any 32-bit number, named or not; throws nlohmann::json::exception for anything else.
inline void from_json(const nlohmann::json& j, AnalyticsVendor& vendor) {
    vendor = static_cast<AnalyticsVendor>(engine::WholeNumber<std::int32_t>(j));
}

struct AnalyticsConfig {
    AnalyticsVendor vender = AnalyticsVendor::None;
    std::string appId;
    std::string channel;
    std::string appName;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnalyticsConfig, vender, appId, channel, appName)

}  // namespace Tovel::Mob::Internal::Analytics
