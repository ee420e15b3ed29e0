// Any bytes as the configuration server's answer, read and acted on as the ad package
// does: an answer never both switches ads off and settles the version, and a settled
// version is always the running one.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "mob/TovelAds.h"
#include "mob/internal/ads/AdsServerConfig.h"
#include "platform/device/DeviceState.h"
#include "platform/device/SimDevice.h"

namespace {

using Tovel::Mob::TovelAds;
using Tovel::Mob::Internal::Ads::AdsServerConfig;

platform::device::DeviceState& Phone() {
    static platform::device::DeviceState state;
    static platform::device::SimDevice device(state);
    static const bool installed = [] {
        engine::Log::SetEcho(false);
        engine::Device::Install(&device);
        return true;
    }();
    (void)installed;
    return state;
}

}  // namespace

// The first line is the running app's version, the rest the server's answer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string version(input.substr(0, newline));
    const std::string_view answer =
        newline == std::string_view::npos ? std::string_view{} : input.substr(newline + 1);

    Phone().Update([&](platform::device::DeviceValues& v) { v.appVersion = version; });
    engine::PlayerPrefs::Close();
    TovelAds::SetActiveOnServer(true);

    if (const auto response = AdsServerConfig::ReadServerConfig(answer)) {
        AdsServerConfig::ApplyServerConfig(*response);
    }
    const bool settled = engine::PlayerPrefs::HasKey(AdsServerConfig::PREFS_ADS_CHECKED_VERSION);
    if (settled && !TovelAds::ActiveOnServer()) std::abort();
    if (settled &&
        engine::PlayerPrefs::GetString(AdsServerConfig::PREFS_ADS_CHECKED_VERSION) != version) {
        std::abort();
    }
    engine::Log::Clear();
    return 0;
}
