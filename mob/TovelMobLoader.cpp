/*
 * Turns the JSON settings asset into a loader object. Load fetches the text and passes it to
 * FromJson, which hands a failure back as an empty optional plus a reason in the out-parameter;
 * Load then logs that reason with the asset's name.
 */
#include "mob/TovelMobLoader.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace Tovel::Mob {

std::optional<TovelMobLoader> TovelMobLoader::Load() {
    std::optional<std::string> text = engine::Resources::LoadText(DEFAULT_ASSET_NAME);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<TovelMobLoader> loader = FromJson(*text, &error);
    if (!loader) engine::Log::Error("[TovelMob] " + std::string(DEFAULT_ASSET_NAME) + ": " + error);
    return loader;
}

std::optional<TovelMobLoader> TovelMobLoader::FromJson(const std::string& text,
                                                       std::string* error) {
    // One catch covers malformed text, a _settings value that will not convert and a
    // SERVER_CONFIG_URL that is not a string. A half-filled loader is therefore dropped, not
    // returned.
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) {
            if (error) *error = "not a JSON object";
            return std::nullopt;
        }
        TovelMobLoader loader;
        if (auto it = j.find("_settings"); it != j.end() && !it->is_null()) {
            loader._settings = it->get<TovelSettings>();
        }
        if (auto it = j.find("SERVER_CONFIG_URL"); it != j.end() && !it->is_null()) {
            loader._serverConfigUrl = it->get<std::string>();
        }
        return loader;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace Tovel::Mob
