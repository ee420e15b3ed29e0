#pragma once
// AdNetworkSettings: how the simulated ad network behaves, and which provider the ad
// package should build: the `ads.*` keys of the simulated phone. The headless runner's
// `device KEY=VALUE` command and `--device` option hand these keys here; the network
// (AdNetwork, SdkWrapper) reads them when a request arrives, the host hands the provider
// and seed to the ad package. docs/device.md lists every key.
//
// One set for the process, like Records. Thread-safe: the ad SDK's threads read it.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/settings/KeyedSettings.h"

namespace platform::android::toutiao {

// Which ad provider the ad package builds: the one its settings asset names, none at
// all, the ad network's SDK, or the package's own on-screen simulator.
enum class AdProviderSwitch { Asset, None, TouTiao, Simulator };

// How the network misbehaves on purpose.
enum class AdFault {
    None,
    NoFill,         // every request finds no ad
    SlowFill,       // requests answer after kSlowFillSeconds instead of `latency`
    CallbackTwice,  // the chosen callbacks are sent twice in a row
    CallbackNever,  // the chosen callbacks are never sent
    Racing,         // the callbacks of one moment are sent each from its own thread at once
};

// How a shown video or full-screen ad ends.
enum class AdShowResult { Complete, Skip, Fail };

enum class RewardOrder { RewardFirst, CloseFirst };

struct AdNetworkValues {
    AdProviderSwitch provider = AdProviderSwitch::Asset;
    double fillRate = 1.0;        // share of requests that find an ad, 0 to 1
    double latency = 0.5;         // seconds of game time from a request to its answer
    double showSeconds = 3.0;     // how long a shown ad stays on screen before it ends
    double expireSeconds = 1800;  // a loaded ad not shown expires after this; <0: never
    AdShowResult showResult = AdShowResult::Complete;
    RewardOrder rewardOrder = RewardOrder::RewardFirst;
    AdFault fault = AdFault::None;
    std::string faultCallback = "all";  // the callback the fault touches, or "all"
    std::uint64_t seed = 1;             // of the fill draws

    static constexpr double kSlowFillSeconds = 20.0;

    // True when callback-twice / callback-never apply to `method`.
    bool FaultTouches(std::string_view method) const {
        return faultCallback == "all" || faultCallback == method;
    }
};

// Its keys are set, read and refused as the phone's other keys are (KeyedSettings).
class AdNetworkSettings : public settings::KeyedSettings<AdNetworkValues> {
public:
    static AdNetworkSettings& Get();
    // The value of one key; the process-wide settings above share the name.
    using KeyedSettings::Get;

    static constexpr std::string_view kPrefix = "ads.";

private:
    AdNetworkSettings();
};

}  // namespace platform::android::toutiao
