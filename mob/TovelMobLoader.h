#pragma once
// TovelMobLoader: the settings asset the package boots from, found among the app's
// resources under DEFAULT_ASSET_NAME ("TovelMobLoader", a JSON file under assets/):
//
//   { "_settings": { "AndroidAdSlots": {...}, "iOSAdSlots": {...},
//                    "AndroidAnalytics": {...}, "iOSAnalytics": {...} },
//     "SERVER_CONFIG_URL": "" }
//
// `_settings` null or missing is a loader without settings. SERVER_CONFIG_URL is the base
// address of the ad configuration server for this build, empty when there is none.

#include <optional>
#include <string>

#include "mob/TovelSettings.h"

namespace Tovel::Mob {

class TovelMobLoader {
public:
    static constexpr const char* DEFAULT_ASSET_NAME = "TovelMobLoader";

    // Main thread: the loader from the resources; none when the asset is missing or is
    // not a loader (the reason is logged).
    static std::optional<TovelMobLoader> Load();
    // Reads a loader from its JSON text; none, with the reason in *error, when it is not one.
    static std::optional<TovelMobLoader> FromJson(const std::string& text, std::string* error);

    // The settings; null when the loader holds none.
    const TovelSettings* GetSettings() const { return _settings ? &*_settings : nullptr; }
    const std::string& serverConfigUrl() const { return _serverConfigUrl; }

private:
    std::optional<TovelSettings> _settings;
    std::string _serverConfigUrl;
};

}  // namespace Tovel::Mob
