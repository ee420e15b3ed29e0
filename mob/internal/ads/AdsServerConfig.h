#pragma once
// AdsServerConfig: the server ad switch. During ad initialisation the package asks the
// configuration server once per app version whether ads are on; the server can switch
// them off for the running process, or settle the version so it is never asked again.
// Main thread only.
//
// The request: GET SERVER_CONFIG_URL + "?app=" + the package name, answered with a JSON
// ConfigResponse. A request that fails (no server, an error status, time-outs: see
// kConnectTimeout and kRequestTimeout, a reply longer than kMaxReplyBytes) or an answer
// that is not a JSON object logs one error line and answers none, so initialisation
// still completes.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "mob/internal/ads/ConfigResponse.h"

namespace Tovel::Mob::Internal::Ads {

class AdsServerConfig {
public:
    static constexpr const char* PREFS_ADS_CHECKED_VERSION = "TovelMob_AdsCheckedVersion";
    static constexpr const char* ADS_CHECKED_VERSION_EMPTY = "0";
    static constexpr int SERVER_CONFIG_ENABLE_ADS = 1;
    // Base address of the configuration endpoint, from the settings asset; empty when the
    // build has no server.
    static std::string SERVER_CONFIG_URL;

    // A server that accepts and never answers would otherwise hold the splash screen.
    static constexpr std::chrono::milliseconds kConnectTimeout{5'000};
    static constexpr std::chrono::milliseconds kReadTimeout{5'000};
    static constexpr std::chrono::milliseconds kRequestTimeout{10'000};
    // A real answer is a few dozen bytes; a reply that never ends stops here.
    static constexpr std::size_t kMaxReplyBytes = 256 * 1024;

    using ResponseHandler = std::function<void(const ConfigResponse* response)>;

    // True unless the running app version is the one the server settled.
    static bool ShouldCheckServerConfig();
    // A routine (run it on the bootstrap) that asks the server and then calls
    // `onResponse` with the answer, or with null when no usable answer came.
    static engine::Routine CheckServerConfig(ResponseHandler onResponse);
    // The answer in `text`; none, with one error line logged, when it is not a JSON
    // ConfigResponse. Any bytes are safe here.
    static std::optional<ConfigResponse> ReadServerConfig(std::string_view text);
    // Acts on an answer: may switch ads off for this run, or settle the running version.
    static void ApplyServerConfig(const ConfigResponse& response);
    // Stores `version` as settled and writes the preferences at once.
    static void SaveVersionAsChecked(const std::string& version);
    // Forgets the settled version and writes the preferences at once.
    static void DeleteCheckedVersion();
};

}  // namespace Tovel::Mob::Internal::Ads
