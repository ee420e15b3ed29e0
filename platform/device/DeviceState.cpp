#include "platform/device/DeviceState.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/text/Parse.h"
#include "platform/device/DeviceFrame.h"

// Index: text helpers, the key table (one entry per key, grouped by subsystem), the clock,
// the keyed interface, the typed interface.

namespace platform::device {
namespace {

// --- Text helpers ---

template <class T>
std::string Text(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Text(bool value) {
    return value ? "true" : "false";
}

// Splits "a,b,c" into its parts.
std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

std::string VectorText(const engine::Vector3& v) {
    return Text(v.x) + "," + Text(v.y) + "," + Text(v.z);
}

std::string QuaternionText(const engine::Quaternion& q) {
    return Text(q.x) + "," + Text(q.y) + "," + Text(q.z) + "," + Text(q.w);
}

// --- The key table ---

enum class Kind { Int, Float, Bool, Text };

struct Key {
    std::string name;
    Kind kind;
    std::string accepted;  // what set() takes, for the error message; empty: read-only
    std::function<std::string(const DeviceValues&)> get;
    // Parses and stores; false for a bad value (the caller discards the values then).
    std::function<bool(DeviceValues&, std::string_view)> set;
};

Key IntKey(std::string name, int DeviceValues::*member, int min, int max) {
    return {std::move(name), Kind::Int, "an integer from " + Text(min) + " to " + Text(max),
            [member](const DeviceValues& v) { return Text(v.*member); },
            [member, min, max](DeviceValues& v, std::string_view text) {
                int value = 0;
                if (!engine::TryParseInt(text, value) || value < min || value > max) return false;
                v.*member = value;
                return true;
            }};
}

// An integer that must stay below (or above) its partner, as a range's ends must.
Key RangeEndKey(std::string name, int DeviceValues::*member, int DeviceValues::*partner, bool isMin,
                int min, int max, const std::string& partnerName) {
    Key key = IntKey(std::move(name), member, min, max);
    key.accepted += isMin ? ", below " + partnerName : ", above " + partnerName;
    key.set = [member, partner, isMin, min, max](DeviceValues& v, std::string_view text) {
        int value = 0;
        if (!engine::TryParseInt(text, value) || value < min || value > max) return false;
        if (isMin ? value >= v.*partner : value <= v.*partner) return false;
        v.*member = value;
        return true;
    };
    return key;
}

Key FloatKey(std::string name, float DeviceValues::*member, double min, double max,
             std::string accepted) {
    return {std::move(name), Kind::Float, std::move(accepted),
            [member](const DeviceValues& v) { return Text(v.*member); },
            [member, min, max](DeviceValues& v, std::string_view text) {
                double value = 0;
                if (!engine::TryParseDouble(text, value) || value < min || value > max) return false;
                v.*member = static_cast<float>(value);
                return true;
            }};
}

Key BoolKey(std::string name, bool DeviceValues::*member) {
    return {std::move(name), Kind::Bool, "true or false",
            [member](const DeviceValues& v) { return Text(v.*member); },
            [member](DeviceValues& v, std::string_view text) {
                if (text != "true" && text != "false") return false;
                v.*member = text == "true";
                return true;
            }};
}

Key TextKey(std::string name, std::string DeviceValues::*member) {
    return {std::move(name), Kind::Text, "a non-empty text",
            [member](const DeviceValues& v) { return v.*member; },
            [member](DeviceValues& v, std::string_view text) {
                if (text.empty()) return false;
                v.*member = std::string(text);
                return true;
            }};
}

template <class E>
struct EnumName {
    E value;
    const char* name;
};

template <class E, std::size_t N>
Key EnumKey(std::string name, E DeviceValues::*member, const EnumName<E> (&names)[N]) {
    std::string accepted;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) accepted += i + 1 == N ? " or " : ", ";
        accepted += names[i].name;
    }
    return {std::move(name), Kind::Text, std::move(accepted),
            [member, &names](const DeviceValues& v) -> std::string {
                for (const auto& n : names) {
                    if (n.value == v.*member) return n.name;
                }
                return "?";
            },
            [member, &names](DeviceValues& v, std::string_view text) {
                for (const auto& n : names) {
                    if (text == n.name) {
                        v.*member = n.value;
                        return true;
                    }
                }
                return false;
            }};
}

// Readable, not settable: what the app or the phone did.
Key ReadOnlyKey(std::string name, Kind kind, std::function<std::string(const DeviceValues&)> get) {
    return {std::move(name), kind, "", std::move(get), nullptr};
}

constexpr EnumName<engine::NetworkReachability> kNetworks[] = {
    {engine::NetworkReachability::NotReachable, "none"},
    {engine::NetworkReachability::ReachableViaCarrierDataNetwork, "carrier"},
    {engine::NetworkReachability::ReachableViaLocalAreaNetwork, "wifi"},
};

constexpr EnumName<PermissionSetting> kPermissions[] = {
    {PermissionSetting::Granted, "granted"},
    {PermissionSetting::Denied, "denied"},
    {PermissionSetting::AskGrant, "ask-grant"},
    {PermissionSetting::AskDeny, "ask-deny"},
};

constexpr EnumName<ArInstallAnswer> kInstallAnswers[] = {
    {ArInstallAnswer::Installed, "installed"},
    {ArInstallAnswer::InstallRequested, "install-requested"},
    {ArInstallAnswer::ServerTimeout, "server-timeout"},
    {ArInstallAnswer::DeviceNotCompatible, "device-not-compatible"},
    {ArInstallAnswer::EmuiNotCompatible, "emui-not-compatible"},
    {ArInstallAnswer::UserDeclined, "user-declined"},
    {ArInstallAnswer::Other, "other"},
};

constexpr EnumName<ArConnectFailure> kConnectFailures[] = {
    {ArConnectFailure::None, "none"},
    {ArConnectFailure::CameraPermissionDenied, "camera-permission-denied"},
    {ArConnectFailure::DeviceNotCompatible, "device-not-compatible"},
    {ArConnectFailure::ApkTooOld, "apk-too-old"},
    {ArConnectFailure::NotInstalled, "not-installed"},
    {ArConnectFailure::ConfigNotSupported, "config-not-supported"},
    {ArConnectFailure::EmuiNotCompatible, "emui-not-compatible"},
    {ArConnectFailure::Other, "other"},
};

constexpr EnumName<ArResumeFailure> kResumeFailures[] = {
    {ArResumeFailure::None, "none"},
    {ArResumeFailure::CameraPermissionDenied, "camera-permission-denied"},
};

constexpr EnumName<engine::LocationServiceStatus> kLocationStatuses[] = {
    {engine::LocationServiceStatus::Stopped, "stopped"},
    {engine::LocationServiceStatus::Initializing, "initializing"},
    {engine::LocationServiceStatus::Running, "running"},
    {engine::LocationServiceStatus::Failed, "failed"},
};

template <class E, std::size_t N>
std::string NameOf(E value, const EnumName<E> (&names)[N]) {
    for (const auto& n : names) {
        if (n.value == value) return n.name;
    }
    return "?";
}

engine::DateTime LocalNow(const DeviceValues& v);

Key LocationFixKey() {
    return {"location.fix", Kind::Text,
            "none, or latitude,longitude[,altitude] in degrees (-90..90, -180..180) and metres",
            [](const DeviceValues& v) -> std::string {
                if (!v.locationFix) return "none";
                return Text(v.locationFix->latitude) + "," + Text(v.locationFix->longitude) + "," +
                       Text(v.locationFix->altitude);
            },
            [](DeviceValues& v, std::string_view text) {
                if (text == "none") {
                    v.locationFix.reset();
                    return true;
                }
                const auto parts = SplitCommas(text);
                GeoFix fix;
                if (parts.size() < 2 || parts.size() > 3) return false;
                if (!engine::TryParseDouble(parts[0], fix.latitude) || std::fabs(fix.latitude) > 90)
                    return false;
                if (!engine::TryParseDouble(parts[1], fix.longitude) || std::fabs(fix.longitude) > 180) {
                    return false;
                }
                if (parts.size() == 3 && !engine::TryParseDouble(parts[2], fix.altitude)) return false;
                v.locationFix = fix;
                return true;
            }};
}

Key LocationDelayKey() {
    return {"location.delay", Kind::Text, "never, or seconds (0 or more)",
            [](const DeviceValues& v) {
                return v.locationDelay ? Text(*v.locationDelay) : std::string("never");
            },
            [](DeviceValues& v, std::string_view text) {
                if (text == "never") {
                    v.locationDelay.reset();
                    return true;
                }
                double seconds = 0;
                if (!engine::TryParseDouble(text, seconds) || seconds < 0) return false;
                v.locationDelay = seconds;
                return true;
            }};
}

Key ClockKey() {
    return {"clock", Kind::Text,
            "system, or a local date-time yyyy-MM-dd HH:mm:ss from year 1000 to 9000 (with a "
            "trailing Z: in UTC)",
            [](const DeviceValues& v) {
                return v.clockStart ? LocalNow(v).ToString() : std::string("system");
            },
            [](DeviceValues& v, std::string_view text) {
                if (text == "system") {
                    v.clockStart.reset();
                    v.clockElapsed = 0;
                    return true;
                }
                std::optional<engine::DateTime> parsed = engine::DateTime::Parse(text);
                // Far from the calendar's ends, so that no time zone or run pushes it off.
                if (!parsed || parsed->year() < 1000 || parsed->year() > 9000) return false;
                engine::DateTime local = *parsed;
                if (parsed->kind() == engine::DateTimeKind::Utc) {
                    local = parsed->AddSeconds(v.utcOffsetHours * 3600.0);
                }
                v.clockStart = engine::DateTime(local.ticks(), engine::DateTimeKind::Local);
                v.clockElapsed = 0;
                return true;
            }};
}

Key UtcOffsetKey() {
    return {"clock.utc-offset", Kind::Float, "hours from -14 to 14",
            [](const DeviceValues& v) { return Text(v.utcOffsetHours); },
            [](DeviceValues& v, std::string_view text) {
                double hours = 0;
                if (!engine::TryParseDouble(text, hours) || std::fabs(hours) > 14) return false;
                v.utcOffsetHours = hours;
                return true;
            }};
}

std::vector<Key> MakeKeys() {
    std::vector<Key> k;
    // Screen and app
    k.push_back(IntKey("screen.width", &DeviceValues::screenWidth, 1, 16384));
    k.push_back(IntKey("screen.height", &DeviceValues::screenHeight, 1, 16384));
    k.push_back(ReadOnlyKey("screen.sleep-timeout", Kind::Int,
                            [](const DeviceValues& v) { return Text(v.sleepTimeout); }));
    k.push_back(TextKey("app.id", &DeviceValues::appId));
    k.push_back(TextKey("app.version", &DeviceValues::appVersion));
    k.push_back(TextKey("app.product", &DeviceValues::productName));
    k.push_back(ReadOnlyKey("app.quit-requested", Kind::Bool,
                            [](const DeviceValues& v) { return Text(v.quitRequested); }));
    k.push_back(EnumKey("network", &DeviceValues::network, kNetworks));
    // AR engine
    k.push_back(IntKey("ar.engines", &DeviceValues::arEngines, 0, 0x7fffffff));
    k.push_back(EnumKey("ar.install", &DeviceValues::arInstall, kInstallAnswers));
    k.push_back(BoolKey("ar.install.completes", &DeviceValues::arInstallCompletes));
    k.push_back(EnumKey("ar.connect-failure", &DeviceValues::arConnectFailure, kConnectFailures));
    k.push_back(EnumKey("ar.resume-failure", &DeviceValues::arResumeFailure, kResumeFailures));
    // Permissions and apps
    k.push_back(EnumKey("permission.camera", &DeviceValues::cameraPermission, kPermissions));
    k.push_back(EnumKey("permission.location", &DeviceValues::locationPermission, kPermissions));
    k.push_back(BoolKey("market.installed", &DeviceValues::marketInstalled));
    // Torch, sensors, Wi-Fi, tone player
    k.push_back(BoolKey("torch.present", &DeviceValues::torchPresent));
    k.push_back(BoolKey("torch.lit", &DeviceValues::torchLit));
    k.push_back(BoolKey("sensor.present", &DeviceValues::climateSensors));
    k.push_back(FloatKey("sensor.temperature", &DeviceValues::temperature, -100, 100,
                         "degrees Celsius from -100 to 100"));
    k.push_back(
        FloatKey("sensor.humidity", &DeviceValues::humidity, 0, 100, "percent from 0 to 100"));
    k.push_back(IntKey("wifi.rssi", &DeviceValues::wifiRssi, -200, 0));
    k.push_back(RangeEndKey("wifi.min-rssi", &DeviceValues::wifiMinRssi, &DeviceValues::wifiMaxRssi,
                            true, -200, 0, "wifi.max-rssi"));
    k.push_back(RangeEndKey("wifi.max-rssi", &DeviceValues::wifiMaxRssi, &DeviceValues::wifiMinRssi,
                            false, -200, 0, "wifi.min-rssi"));
    k.push_back(IntKey("wifi.frequency", &DeviceValues::wifiFrequency, 1, 100000));
    k.push_back(RangeEndKey("tone.min-frequency", &DeviceValues::toneMinFrequency,
                            &DeviceValues::toneMaxFrequency, true, 1, 100000,
                            "tone.max-frequency"));
    k.push_back(RangeEndKey("tone.max-frequency", &DeviceValues::toneMaxFrequency,
                            &DeviceValues::toneMinFrequency, false, 1, 100000,
                            "tone.min-frequency"));
    // Location
    k.push_back(BoolKey("location.enabled", &DeviceValues::locationEnabled));
    k.push_back(LocationFixKey());
    k.push_back(LocationDelayKey());
    k.push_back(FloatKey("location.accuracy", &DeviceValues::locationAccuracy, 0, 100000,
                         "metres from 0 to 100000"));
    k.push_back(ReadOnlyKey("location.status", Kind::Text, [](const DeviceValues& v) {
        return NameOf(v.locationStatus, kLocationStatuses);
    }));
    // Clock
    k.push_back(ClockKey());
    k.push_back(UtcOffsetKey());
    // Camera pose and gyroscope
    k.push_back(ReadOnlyKey("camera.position", Kind::Text,
                            [](const DeviceValues& v) { return VectorText(v.cameraPosition); }));
    k.push_back(ReadOnlyKey("camera.rotation", Kind::Text, [](const DeviceValues& v) {
        return QuaternionText(v.cameraRotation);
    }));
    k.push_back(ReadOnlyKey("gyro.enabled", Kind::Bool,
                            [](const DeviceValues& v) { return Text(v.gyroEnabled); }));
    k.push_back(ReadOnlyKey("gyro.interval", Kind::Float,
                            [](const DeviceValues& v) { return Text(v.gyroInterval); }));
    k.push_back(ReadOnlyKey("gyro.attitude", Kind::Text, [](const DeviceValues& v) {
        return QuaternionText(DeviceAttitude(v.cameraRotation));
    }));
    k.push_back(ReadOnlyKey("gyro.gravity", Kind::Text, [](const DeviceValues& v) {
        return VectorText(DeviceGravity(v.cameraRotation));
    }));
    return k;
}

const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = MakeKeys();
    return keys;
}

const Key* FindKey(std::string_view name) {
    for (const Key& k : Keys()) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

// --- The clock ---

engine::DateTime SystemUtcNow() {
    using namespace std::chrono;
    const double seconds =
        duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
    return engine::DateTime::FromUnixSeconds(seconds, engine::DateTimeKind::Utc);
}

engine::DateTime LocalNow(const DeviceValues& v) {
    if (v.clockStart) {
        return engine::DateTime(v.clockStart->AddSeconds(v.clockElapsed).ticks(),
                                engine::DateTimeKind::Local);
    }
    return engine::DateTime(SystemUtcNow().AddSeconds(v.utcOffsetHours * 3600.0).ticks(),
                            engine::DateTimeKind::Local);
}

}  // namespace

// --- Keyed interface ---

bool DeviceState::set(std::string_view key, std::string_view value, std::string& error) {
    const Key* k = FindKey(key);
    if (!k) {
        error = "unknown device key \"" + std::string(key) + "\"; known keys:";
        for (const Key& known : Keys()) error += " " + known.name;
        return false;
    }
    if (!k->set) {
        error = "device key " + k->name + " is read-only: it reports what the app or the phone did";
        return false;
    }
    std::lock_guard lock(mutex_);
    DeviceValues changed = values_;
    if (!k->set(changed, value)) {
        error = "bad value \"" + std::string(value) + "\" for device key " + k->name +
                ": expected " + k->accepted;
        return false;
    }
    values_ = std::move(changed);
    return true;
}

std::string DeviceState::get(std::string_view key) const {
    const Key* k = FindKey(key);
    if (!k) return {};
    std::lock_guard lock(mutex_);
    return k->get(values_);
}

bool DeviceState::hasKey(std::string_view key) const {
    return FindKey(key) != nullptr;
}

std::vector<std::string> DeviceState::keys() const {
    std::vector<std::string> names;
    for (const Key& k : Keys()) names.push_back(k.name);
    return names;
}

std::string DeviceState::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    std::lock_guard lock(mutex_);
    for (const Key& k : Keys()) {
        const std::string text = k.get(values_);
        switch (k.kind) {
            case Kind::Int:
                json[k.name] = std::stoll(text);
                break;
            case Kind::Float:
                json[k.name] = std::stod(text);
                break;
            case Kind::Bool:
                json[k.name] = text == "true";
                break;
            case Kind::Text:
                json[k.name] = text;
                break;
        }
    }
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// --- Typed interface ---

DeviceValues DeviceState::values() const {
    std::lock_guard lock(mutex_);
    return values_;
}

void DeviceState::setCameraPose(const engine::Vector3& position,
                                const engine::Quaternion& rotation) {
    std::lock_guard lock(mutex_);
    values_.cameraPosition = position;
    values_.cameraRotation = rotation;
}

engine::DateTime DeviceState::now() const {
    std::lock_guard lock(mutex_);
    return LocalNow(values_);
}

engine::DateTime DeviceState::utcNow() const {
    std::lock_guard lock(mutex_);
    const engine::DateTime local = LocalNow(values_);
    return engine::DateTime(local.AddSeconds(-values_.utcOffsetHours * 3600.0).ticks(),
                            engine::DateTimeKind::Utc);
}

void DeviceState::advance(double seconds) {
    std::lock_guard lock(mutex_);
    values_.clockElapsed += seconds;
}

}  // namespace platform::device
