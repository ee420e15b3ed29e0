#include "mob/internal/ads/ConfigResponse.h"

#include "engine/web/Json.h"

namespace Tovel::Mob::Internal::Ads {

void from_json(const nlohmann::json& j, ConfigResponse& response) {
    if (!j.is_object()) {
        throw nlohmann::json::type_error::create(302, "ConfigResponse must be an object", &j);
    }
    if (auto it = j.find("status"); it != j.end()) {
        response.status = engine::WholeNumber<std::int32_t>(*it);
    }
    // Nothing reads the message, so a server that sends null or a number there still
    // has its switch heard.
    if (auto it = j.find("msg"); it != j.end() && it->is_string()) {
        response.msg = it->get<std::string>();
    }
    if (auto it = j.find("ads_enabled"); it != j.end()) {
        response.ads_enabled = engine::WholeNumber<std::int32_t>(*it);
    }
    if (auto it = j.find("version"); it != j.end()) response.version = it->get<std::string>();
}

}  // namespace Tovel::Mob::Internal::Ads
