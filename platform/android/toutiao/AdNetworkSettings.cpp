/*
 * Builds the table of "ads." keys through which the simulated ad network's values are read and
 * written as text. Each key joins a name and a hint on accepted text to a way of reading and
 * setting one field of AdNetworkValues. Plain numbers and enums use the shared Table builders,
 * while the expiry, the fault callback and the seed have rules of their own and bring their own
 * lambdas. The settings object behind Get() passes the finished table to its KeyedSettings base.
 */
#include "platform/android/toutiao/AdNetworkSettings.h"

#include "engine/text/Parse.h"
#include "platform/android/toutiao/EngineCallbacks.h"
#include "platform/settings/SettingsTable.h"

namespace platform::android::toutiao {
namespace {

using Table = settings::SettingsTable<AdNetworkValues>;
using Key = Table::Key;

// These arrays tie enum values to their words, and Keys() hands each one to Table::Enum. A new
// enum value needs an entry here before it can be set by text.
constexpr settings::Choice<AdProviderSwitch> kProviders[] = {
    {AdProviderSwitch::Asset, "asset"},
    {AdProviderSwitch::None, "none"},
    {AdProviderSwitch::TouTiao, "toutiao"},
    {AdProviderSwitch::Simulator, "simulator"}};
constexpr settings::Choice<AdShowResult> kShowResults[] = {{AdShowResult::Complete, "complete"},
                                                           {AdShowResult::Skip, "skip"},
                                                           {AdShowResult::Fail, "fail"}};
constexpr settings::Choice<RewardOrder> kRewardOrders[] = {
    {RewardOrder::RewardFirst, "reward-first"}, {RewardOrder::CloseFirst, "close-first"}};
constexpr settings::Choice<AdFault> kFaults[] = {{AdFault::None, "none"},
                                                 {AdFault::NoFill, "no-fill"},
                                                 {AdFault::SlowFill, "slow-fill"},
                                                 {AdFault::CallbackTwice, "callback-twice"},
                                                 {AdFault::CallbackNever, "callback-never"},
                                                 {AdFault::Racing, "racing"}};

// --- The key table ---

Key SecondsKey(std::string name, double AdNetworkValues::*member, double max) {
    // The hint is built from the same max that is passed as the limit, so the two cannot drift
    // apart.
    return Table::Number(std::move(name), member, 0, max,
                         "seconds from 0 to " + settings::Text(max));
}

// "never" is stored as -1, and the getter prints any negative value as "never". Zero and negative
// numbers are refused as input, so a typed number cannot be mistaken for that marker.
Key ExpireSecondsKey() {
    return {"ads.expire-seconds", settings::ValueKind::Text,
            "seconds above 0 up to 86400, or never",
            [](const AdNetworkValues& v) {
                return v.expireSeconds < 0 ? std::string("never") : settings::Text(v.expireSeconds);
            },
            [](AdNetworkValues& v, std::string_view text) {
                if (text == "never") {
                    v.expireSeconds = -1;
                    return true;
                }
                double value = 0;
                // The field is written only after parsing and range check have both passed: 86400
                // is taken, while 0 and 86401 return false and leave the old value.
                if (!engine::TryParseDouble(text, value) || value <= 0 || value > 86400)
                    return false;
                v.expireSeconds = value;
                return true;
            }};
}

// A name is checked against EngineCallbacks when it is set, so an unknown method is refused here
// and the old value stays. The word "all" is accepted beside the method names.
Key FaultCallbackKey() {
    return {"ads.fault-callback", settings::ValueKind::Text,
            "all, or a method of " + std::string(EngineCallbacks::kInterfaceName),
            [](const AdNetworkValues& v) { return v.faultCallback; },
            [](AdNetworkValues& v, std::string_view text) {
                if (text != "all" && !EngineCallbacks::Has(text)) return false;
                v.faultCallback = std::string(text);
                return true;
            }};
}

// The upper end is 2^64 - 1, the largest std::uint64_t. The seed has its own integer parser
// because a double is exact for every integer only up to 2^53 and would round larger seeds.
Key SeedKey() {
    return {"ads.seed", settings::ValueKind::Text, "an integer from 0 to 18446744073709551615",
            [](const AdNetworkValues& v) { return std::to_string(v.seed); },
            [](AdNetworkValues& v, std::string_view text) {
                return settings::ParseUint64(text, v.seed);
            }};
}

const Table& Keys() {
    // Built by the lambda on the first call and kept from then on. As a function-local static it
    // is ready whenever the settings constructor asks for it, whatever the order in which other
    // globals are initialized, and C++ makes that first call thread-safe.
    static const Table table([] {
        std::vector<Key> k;
        k.push_back(Table::Enum("ads.provider", &AdNetworkValues::provider, kProviders));
        k.push_back(Table::Number("ads.fill-rate", &AdNetworkValues::fillRate, 0, 1,
                                  "a share from 0 to 1"));
        k.push_back(SecondsKey("ads.latency", &AdNetworkValues::latency, 600));
        k.push_back(SecondsKey("ads.show-seconds", &AdNetworkValues::showSeconds, 600));
        k.push_back(ExpireSecondsKey());
        k.push_back(Table::Enum("ads.show-result", &AdNetworkValues::showResult, kShowResults));
        k.push_back(Table::Enum("ads.reward-order", &AdNetworkValues::rewardOrder, kRewardOrders));
        k.push_back(Table::Enum("ads.fault", &AdNetworkValues::fault, kFaults));
        k.push_back(FaultCallbackKey());
        k.push_back(SeedKey());
        return k;
    }());
    return table;
}

}  // namespace

AdNetworkSettings& AdNetworkSettings::Get() {
    static AdNetworkSettings settings;
    return settings;
}

AdNetworkSettings::AdNetworkSettings() : KeyedSettings(Keys()) {}

}  // namespace platform::android::toutiao
