#pragma once
// AnalyticsConfig: the analytics part of the settings asset: which vendor, and what the
// vendor's SDK is told about the app.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace Tovel::Mob::Internal::Analytics {

enum class AnalyticsVendor : std::int32_t { None = 0, TalkingData = 1, Umeng = 2, DataRangers = 3 };

struct AnalyticsConfig {
    AnalyticsVendor vender = AnalyticsVendor::None;
    std::string appId;
    std::string channel;
    std::string appName;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnalyticsConfig, vender, appId, channel, appName)

}  // namespace Tovel::Mob::Internal::Analytics
