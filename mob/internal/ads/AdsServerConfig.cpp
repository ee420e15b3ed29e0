/*
 * Asks the server whether ads may run in this app version and remembers a favourable answer in the
 * preferences. ShouldCheckServerConfig decides whether to ask, CheckServerConfig fetches and
 * parses the answer, and ApplyServerConfig acts on it. The stored version links one run to the
 * next.
 */
#include "mob/internal/ads/AdsServerConfig.h"

#include <optional>

#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/web/Json.h"
#include "engine/web/WebRequest.h"
#include "mob/TovelAds.h"

namespace Tovel::Mob::Internal::Ads {

std::string AdsServerConfig::SERVER_CONFIG_URL;

bool AdsServerConfig::ShouldCheckServerConfig() {
    const std::string checked =
        engine::PlayerPrefs::GetString(PREFS_ADS_CHECKED_VERSION, ADS_CHECKED_VERSION_EMPTY);
    // The placeholder means no version is settled. With "1.2" stored, running 1.2 skips the
    // request and running 1.3 asks again.
    if (checked == ADS_CHECKED_VERSION_EMPTY) return true;
    return checked != engine::Application::version();
}

engine::Routine AdsServerConfig::CheckServerConfig(ResponseHandler onResponse) {
    // The package name goes in as it is: package names hold only [A-Za-z0-9_.].
    auto request =
        engine::WebRequest::Get(SERVER_CONFIG_URL + "?app=" + engine::Application::identifier());
    request->setConnectTimeout(kConnectTimeout);
    request->setReadTimeout(kReadTimeout);
    request->setTimeout(kRequestTimeout);
    request->setMaxBodyBytes(kMaxReplyBytes);
    co_await request->SendWebRequest();

    std::optional<ConfigResponse> response;
    if (request->result() != engine::WebRequestResult::Success) {
        engine::Log::Error(request->error());
    } else {
        response = ReadServerConfig(request->text());
    }
    request.reset();
    // The pointer leads into this routine's own local, so a handler that needs the answer later
    // must copy it.
    if (onResponse) onResponse(response ? &*response : nullptr);
}

std::optional<ConfigResponse> AdsServerConfig::ReadServerConfig(std::string_view text) {
    std::optional<ConfigResponse> response = engine::FromJson<ConfigResponse>(text);
    if (!response) engine::Log::Error("Failed to parse json.");
    return response;
}

void AdsServerConfig::ApplyServerConfig(const ConfigResponse& response) {
    const std::string version = engine::Application::version();
    // Without a switch for this app, ads are on for this run but nothing is saved, so a later
    // check asks again.
    if (response.status != 1) {
        TovelAds::SetActiveOnServer(true);
        return;
    }
    // An answer about another version settles the running one, whatever its ads_enabled says.
    if (response.version != version) {
        engine::Log::Info("[TovelAds] Unlock ads for this version " + version);
        SaveVersionAsChecked(version);
    } else if (response.ads_enabled == SERVER_CONFIG_ENABLE_ADS) {
        engine::Log::Info("[TovelAds] Unlock ads for version " + version);
        SaveVersionAsChecked(version);
    } else {
        engine::Log::Info("[TovelAds] Disable ads for version " + version);
        // The version stays unsettled, so the server can still turn ads on at a later check.
        TovelAds::SetActiveOnServer(false);
    }
}

void AdsServerConfig::SaveVersionAsChecked(const std::string& version) {
    engine::PlayerPrefs::SetString(PREFS_ADS_CHECKED_VERSION, version);
    engine::PlayerPrefs::Save();
}

void AdsServerConfig::DeleteCheckedVersion() {
    engine::PlayerPrefs::DeleteKey(PREFS_ADS_CHECKED_VERSION);
    engine::PlayerPrefs::Save();
}

}  // namespace Tovel::Mob::Internal::Ads
