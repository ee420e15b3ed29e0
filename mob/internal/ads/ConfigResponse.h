#pragma once
// ConfigResponse: the configuration server's answer about one app version. Members
// missing from the JSON keep their defaults; other members are ignored.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace Tovel::Mob::Internal::Ads {

struct ConfigResponse {
    std::int32_t status = 0;       // 1: the server holds a switch for this app
    std::string msg;               // not used
    std::int32_t ads_enabled = 0;  // 1: ads on for `version`
    std::string version;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ConfigResponse, status, msg, ads_enabled, version)

}  // namespace Tovel::Mob::Internal::Ads
