#pragma once
// ConfigResponse: the configuration server's answer about one app version. Members
// missing from the JSON keep their defaults; other members are ignored, and so is a
// `msg` that is not a text, since nothing reads it; a used member (status, ads_enabled,
// version) of the wrong type, null included, or a number beyond 32 bits, fails the read.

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

// Throws nlohmann::json::exception when `j` is not such an answer.
void from_json(const nlohmann::json& j, ConfigResponse& response);

}  // namespace Tovel::Mob::Internal::Ads
