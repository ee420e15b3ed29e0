/*
 * Fills TovelSettings from the _settings JSON object; nlohmann's get<TovelSettings>() finds this
 * from_json by argument-dependent lookup.
 */
#include "mob/TovelSettings.h"

namespace Tovel::Mob {
namespace {

template <class T>
void ReadOptional(const nlohmann::json& j, const char* name, std::optional<T>& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) {
        // The target may already hold a value, so a missing or null key has to clear it, not leave
        // the old one.
        out.reset();
    } else {
        out = it->get<T>();
    }
}

}  // namespace

void from_json(const nlohmann::json& j, TovelSettings& settings) {
    if (!j.is_object()) {
        throw nlohmann::json::type_error::create(302, "TovelSettings must be an object", &j);
    }
    ReadOptional(j, "AndroidAdSlots", settings.AndroidAdSlots);
    ReadOptional(j, "iOSAdSlots", settings.iOSAdSlots);
    ReadOptional(j, "AndroidAnalytics", settings.AndroidAnalytics);
    ReadOptional(j, "iOSAnalytics", settings.iOSAnalytics);
}

}  // namespace Tovel::Mob
