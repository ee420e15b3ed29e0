#include "platform/android/toutiao/AdNetworkSettings.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "engine/text/Parse.h"
#include "platform/android/toutiao/EngineCallbacks.h"

namespace platform::android::toutiao {
namespace {

// --- Text helpers ---

std::string Text(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// One enumeration value and its text.
template <class E>
struct Choice {
    E value;
    std::string_view text;
};

constexpr Choice<AdProviderSwitch> kProviders[] = {{AdProviderSwitch::Asset, "asset"},
                                                   {AdProviderSwitch::None, "none"},
                                                   {AdProviderSwitch::TouTiao, "toutiao"},
                                                   {AdProviderSwitch::Simulator, "simulator"}};
constexpr Choice<AdShowResult> kShowResults[] = {{AdShowResult::Complete, "complete"},
                                                 {AdShowResult::Skip, "skip"},
                                                 {AdShowResult::Fail, "fail"}};
constexpr Choice<RewardOrder> kRewardOrders[] = {{RewardOrder::RewardFirst, "reward-first"},
                                                 {RewardOrder::CloseFirst, "close-first"}};
constexpr Choice<AdFault> kFaults[] = {{AdFault::None, "none"},
                                       {AdFault::NoFill, "no-fill"},
                                       {AdFault::SlowFill, "slow-fill"},
                                       {AdFault::CallbackTwice, "callback-twice"},
                                       {AdFault::CallbackNever, "callback-never"},
                                       {AdFault::Racing, "racing"}};

// --- The key table ---

struct Key {
    std::string_view name;
    std::string accepted;
    std::function<std::string(const AdNetworkValues&)> get;
    // Parses and stores; false for a bad value.
    std::function<bool(AdNetworkValues&, std::string_view)> set;
};

template <class E, std::size_t N>
Key ChoiceKey(std::string_view name, E AdNetworkValues::*member, const Choice<E> (&choices)[N]) {
    std::string accepted;
    for (const auto& c : choices) accepted += (accepted.empty() ? "" : ", ") + std::string(c.text);
    return {name, "one of " + accepted,
            [member, &choices](const AdNetworkValues& v) {
                for (const auto& c : choices) {
                    if (c.value == v.*member) return std::string(c.text);
                }
                return std::string();
            },
            [member, &choices](AdNetworkValues& v, std::string_view text) {
                for (const auto& c : choices) {
                    if (c.text == text) {
                        v.*member = c.value;
                        return true;
                    }
                }
                return false;
            }};
}

Key SecondsKey(std::string_view name, double AdNetworkValues::*member, double max) {
    return {name, "seconds from 0 to " + Text(max),
            [member](const AdNetworkValues& v) { return Text(v.*member); },
            [member, max](AdNetworkValues& v, std::string_view text) {
                double value = 0;
                if (!engine::TryParseDouble(text, value) || value < 0 || value > max) return false;
                v.*member = value;
                return true;
            }};
}

const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = [] {
        std::vector<Key> k;
        k.push_back(ChoiceKey("ads.provider", &AdNetworkValues::provider, kProviders));
        k.push_back({"ads.fill-rate", "a share from 0 to 1",
                     [](const AdNetworkValues& v) { return Text(v.fillRate); },
                     [](AdNetworkValues& v, std::string_view text) {
                         double value = 0;
                         if (!engine::TryParseDouble(text, value) || value < 0 || value > 1) return false;
                         v.fillRate = value;
                         return true;
                     }});
        k.push_back(SecondsKey("ads.latency", &AdNetworkValues::latency, 600));
        k.push_back(SecondsKey("ads.show-seconds", &AdNetworkValues::showSeconds, 600));
        k.push_back({"ads.expire-seconds", "seconds above 0 up to 86400, or never",
                     [](const AdNetworkValues& v) {
                         return v.expireSeconds < 0 ? std::string("never") : Text(v.expireSeconds);
                     },
                     [](AdNetworkValues& v, std::string_view text) {
                         if (text == "never") {
                             v.expireSeconds = -1;
                             return true;
                         }
                         double value = 0;
                         if (!engine::TryParseDouble(text, value) || value <= 0 || value > 86400) return false;
                         v.expireSeconds = value;
                         return true;
                     }});
        k.push_back(ChoiceKey("ads.show-result", &AdNetworkValues::showResult, kShowResults));
        k.push_back(ChoiceKey("ads.reward-order", &AdNetworkValues::rewardOrder, kRewardOrders));
        k.push_back(ChoiceKey("ads.fault", &AdNetworkValues::fault, kFaults));
        k.push_back({"ads.fault-callback",
                     "all, or a method of " + std::string(EngineCallbacks::kInterfaceName),
                     [](const AdNetworkValues& v) { return v.faultCallback; },
                     [](AdNetworkValues& v, std::string_view text) {
                         if (text != "all" && !EngineCallbacks::Has(text)) return false;
                         v.faultCallback = std::string(text);
                         return true;
                     }});
        k.push_back({"ads.seed", "an integer from 0 to 18446744073709551615",
                     [](const AdNetworkValues& v) { return std::to_string(v.seed); },
                     [](AdNetworkValues& v, std::string_view text) {
                         std::uint64_t value = 0;
                         const char* end = text.data() + text.size();
                         auto [ptr, ec] = std::from_chars(text.data(), end, value);
                         if (ec != std::errc() || ptr != end || text.empty()) return false;
                         v.seed = value;
                         return true;
                     }});
        return k;
    }();
    return keys;
}

const Key* FindKey(std::string_view name) {
    for (const Key& k : Keys()) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

}  // namespace

AdNetworkSettings& AdNetworkSettings::Get() {
    static AdNetworkSettings settings;
    return settings;
}

bool AdNetworkSettings::set(std::string_view key, std::string_view value, std::string& error) {
    const Key* k = FindKey(key);
    if (!k) {
        error = "unknown key '" + std::string(key) + "'";
        return false;
    }
    std::lock_guard lock(mutex_);
    AdNetworkValues changed = values_;
    if (!k->set(changed, value)) {
        error = std::string(key) + ": '" + std::string(value) + "' is not " + k->accepted;
        return false;
    }
    values_ = std::move(changed);
    return true;
}

std::string AdNetworkSettings::get(std::string_view key) const {
    const Key* k = FindKey(key);
    if (!k) return {};
    std::lock_guard lock(mutex_);
    return k->get(values_);
}

bool AdNetworkSettings::hasKey(std::string_view key) const {
    return FindKey(key) != nullptr;
}

std::vector<std::string> AdNetworkSettings::keys() const {
    std::vector<std::string> out;
    for (const Key& k : Keys()) out.emplace_back(k.name);
    return out;
}

AdNetworkValues AdNetworkSettings::values() const {
    std::lock_guard lock(mutex_);
    return values_;
}

void AdNetworkSettings::reset() {
    std::lock_guard lock(mutex_);
    values_ = {};
}

}  // namespace platform::android::toutiao
