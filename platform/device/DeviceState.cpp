/*
 * Maps text keys to the simulated phone's values and keeps its clock. MakeKeys builds a table
 * whose entries read a value as text and, for keys that may be changed, parse, check and store
 * one; the setters written out here store nothing when they refuse a text. Keys() gives the same
 * table to each DeviceState, which brings its own values and lock. The key functions work on a
 * plain DeviceValues without locking, so ToJson holds the lock around them. The clock is a start
 * time plus elapsed game seconds, which LocalNow adds up for the clock key and the typed methods
 * alike.
 */
#include "platform/device/DeviceState.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/text/Parse.h"
#include "platform/device/DeviceFrame.h"
#include "platform/settings/SettingsTable.h"

// Index: text helpers, the key table (one entry per key, grouped by subsystem), the clock,
// the keyed interface, the typed interface.

namespace platform::device {
namespace {

using settings::Choice;
using settings::Text;
using settings::ValueKind;
using Table = settings::SettingsTable<DeviceValues>;
using Key = Table::Key;

// --- Text helpers ---

// Splits "a,b,c" into its parts.
std::vector<std::string_view> SplitCommas(std::string_view text) {
    // The parts are views into `text` and must not outlive it. Empty parts are kept: "1,,2" gives
    // three parts, and an empty text gives one empty part.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        // For the last part `comma` is npos, so the length is larger than what remains and substr
        // stops at the end of the text. After a trailing comma `start` equals the text's length,
        // which substr still accepts, giving an empty part.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

std::string VectorText(const engine::Vector3& v) {
    return Text(v.x) + "," + Text(v.y) + "," + Text(v.z);
}

// The order is x, y, z, w, so the real part comes last: an upright phone looking north has the
// attitude 0.7071, 0, 0, 0.7071 up to rounding.
std::string QuaternionText(const engine::Quaternion& q) {
    return Text(q.x) + "," + Text(q.y) + "," + Text(q.z) + "," + Text(q.w);
}

// --- The key table ---

// An integer that must stay below (or above) its partner, as a range's ends must.
Key RangeEndKey(std::string name, int DeviceValues::*member, int DeviceValues::*partner, bool isMin,
                int min, int max, const std::string& partnerName) {
    // Table::Int supplies the getter and the range text. The setter is replaced below, because a
    // check of one value against fixed bounds cannot see the partner.
    Key key = Table::Int(std::move(name), member, min, max);
    key.accepted += isMin ? ", below " + partnerName : ", above " + partnerName;
    // The setter stays in the table long after this call returns, so it captures the member
    // pointers and bounds by value.
    key.set = [member, partner, isMin, min, max](DeviceValues& v, std::string_view text) {
        int value = 0;
        if (!engine::TryParseInt(text, value) || value < min || value > max) return false;
        // Equal ends are refused too, so the range never becomes empty through these keys. The
        // order of two changes therefore matters: from the default Wi-Fi range -100 to -55, moving
        // to -50 to -40 must set the maximum first, since a minimum of -50 is refused while the
        // maximum is still -55.
        if (isMin ? value >= v.*partner : value <= v.*partner) return false;
        v.*member = value;
        return true;
    };
    return key;
}

constexpr Choice<engine::NetworkReachability> kNetworks[] = {
    {engine::NetworkReachability::NotReachable, "none"},
    {engine::NetworkReachability::ReachableViaCarrierDataNetwork, "carrier"},
    {engine::NetworkReachability::ReachableViaLocalAreaNetwork, "wifi"},
};

// The two ask values are the unsettled ones. A request turns ask-grant into granted, so the key
// then reads "granted"; ask-deny stays as it is and is denied again at the next request.
constexpr Choice<PermissionSetting> kPermissions[] = {
    {PermissionSetting::Granted, "granted"},
    {PermissionSetting::Denied, "denied"},
    {PermissionSetting::AskGrant, "ask-grant"},
    {PermissionSetting::AskDeny, "ask-deny"},
};

constexpr Choice<ArInstallAnswer> kInstallAnswers[] = {
    {ArInstallAnswer::Installed, "installed"},
    {ArInstallAnswer::InstallRequested, "install-requested"},
    {ArInstallAnswer::ServerTimeout, "server-timeout"},
    {ArInstallAnswer::DeviceNotCompatible, "device-not-compatible"},
    {ArInstallAnswer::EmuiNotCompatible, "emui-not-compatible"},
    {ArInstallAnswer::UserDeclined, "user-declined"},
    {ArInstallAnswer::Other, "other"},
};

constexpr Choice<ArConnectFailure> kConnectFailures[] = {
    {ArConnectFailure::None, "none"},
    {ArConnectFailure::CameraPermissionDenied, "camera-permission-denied"},
    {ArConnectFailure::DeviceNotCompatible, "device-not-compatible"},
    {ArConnectFailure::ApkTooOld, "apk-too-old"},
    {ArConnectFailure::NotInstalled, "not-installed"},
    {ArConnectFailure::ConfigNotSupported, "config-not-supported"},
    {ArConnectFailure::EmuiNotCompatible, "emui-not-compatible"},
    {ArConnectFailure::Other, "other"},
};

// Shorter than the connect failures because it covers a later resume, once the session has already
// been connected.
constexpr Choice<ArResumeFailure> kResumeFailures[] = {
    {ArResumeFailure::None, "none"},
    {ArResumeFailure::CameraPermissionDenied, "camera-permission-denied"},
};

// Serves for printing alone: location.status is read-only, since the status follows from
// SimDevice's start, stop and Advance.
constexpr Choice<engine::LocationServiceStatus> kLocationStatuses[] = {
    {engine::LocationServiceStatus::Stopped, "stopped"},
    {engine::LocationServiceStatus::Initializing, "initializing"},
    {engine::LocationServiceStatus::Running, "running"},
    {engine::LocationServiceStatus::Failed, "failed"},
};

// Declared ahead of its definition because the clock key's getter prints the running time.
engine::DateTime LocalNow(const DeviceValues& v);

// "none" is a phone that gets no position: a location start that has waited out its delay then
// ends as failed. The getter writes the altitude even where the setter was given just two numbers.
Key LocationFixKey() {
    return {"location.fix", ValueKind::Text,
            "none, or latitude,longitude[,altitude] in degrees (-90..90, -180..180) and metres "
            "(-1000000..1000000)",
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
                // Parsing goes into a local fix, so a bad longitude after a good latitude leaves
                // the old position whole. An omitted altitude keeps GeoFix's default: "39.9,116.4"
                // is stored with altitude 0.
                GeoFix fix;
                if (parts.size() < 2 || parts.size() > 3) return false;
                if (!engine::TryParseDouble(parts[0], fix.latitude) || std::fabs(fix.latitude) > 90)
                    return false;
                if (!engine::TryParseDouble(parts[1], fix.longitude) ||
                    std::fabs(fix.longitude) > 180) {
                    return false;
                }
                if (parts.size() == 3 && (!engine::TryParseDouble(parts[2], fix.altitude) ||
                                          std::fabs(fix.altitude) > 1e6))
                    return false;
                v.locationFix = fix;
                return true;
            }};
}

// An empty optional stands for never, which keeps the service initializing. That differs from 0,
// with which the service settles at the first Advance after the start.
Key LocationDelayKey() {
    return {"location.delay", ValueKind::Text, "never, or seconds (0 or more)",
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

// A number key of the tracking faults.
Key TrackingKey(std::string name, float TrackingFaultValues::*member, double min, double max,
                std::string accepted) {
    // The member pointer is into TrackingFaultValues, not DeviceValues, so both functions go
    // through v.tracking.
    Key key{std::move(name), ValueKind::Float, std::move(accepted),
            [member](const DeviceValues& v) { return Text(v.tracking.*member); },
            [member, min, max](DeviceValues& v, std::string_view text) {
                double value = 0;
                // The range is checked on the double, before it is narrowed. The float nearest to
                // 0.99 is slightly above 0.99, so checking after the cast would refuse the upper
                // end of tracking.plane-drop.
                if (!engine::TryParseDouble(text, value) || value < min || value > max)
                    return false;
                v.tracking.*member = static_cast<float>(value);
                return true;
            }};
    // The range makes the simulator's control a slider.
    key.min = min;
    key.max = max;
    return key;
}

// The time is absolute game time, not a delay from the moment the key is set. "never" empties the
// optional, so 0 remains usable as a real time.
Key TrackingJumpAtKey() {
    return {"tracking.jump-at", ValueKind::Text, "never, or seconds of game time (0 or more)",
            [](const DeviceValues& v) {
                return v.tracking.jumpAt ? Text(*v.tracking.jumpAt) : std::string("never");
            },
            [](DeviceValues& v, std::string_view text) {
                if (text == "never") {
                    v.tracking.jumpAt.reset();
                    return true;
                }
                double seconds = 0;
                if (!engine::TryParseDouble(text, seconds) || seconds < 0) return false;
                v.tracking.jumpAt = seconds;
                return true;
            }};
}

Key TrackingSeedKey() {
    return {"tracking.seed", ValueKind::Int, "an integer from 0 to 2147483647",
            [](const DeviceValues& v) { return Text(v.tracking.seed); },
            [](DeviceValues& v, std::string_view text) {
                int value = 0;
                // Negative seeds are refused here; the upper end in the accepted text is simply
                // the largest value an int holds.
                if (!engine::TryParseInt(text, value) || value < 0) return false;
                v.tracking.seed = value;
                return true;
            }};
}

void AddTrackingKeys(std::vector<Key>& k) {
    using T = TrackingFaultValues;
    // The ranges are in the units of the fields, with no conversion on the way: "5" for
    // tracking.drift stores 5 centimetres per metre. A new fault needs a field in
    // TrackingFaultValues and an entry here.
    k.push_back(TrackingKey("tracking.drift", &T::driftCmPerMetre, 0, 100,
                            "centimetres per metre travelled, 0 to 100"));
    k.push_back(TrackingKey("tracking.yaw-drift", &T::yawDriftDegPerTurn, 0, 90,
                            "degrees per full turn, 0 to 90"));
    // Signed, as distances may also shrink: at -50 a distance of 2 m is reported as 1 m, at 50 as
    // 3 m.
    k.push_back(
        TrackingKey("tracking.scale-error", &T::scalePercent, -50, 50, "percent from -50 to 50"));
    k.push_back(TrackingKey("tracking.plane-offset", &T::planeOffsetCm, -100, 100,
                            "centimetres from -100 to 100"));
    // The upper end stays below 1, so even at 0.99 about one frame in a hundred still brings a
    // plane update.
    k.push_back(TrackingKey("tracking.plane-drop", &T::planeDropShare, 0, 0.99,
                            "a share of frames from 0 to 0.99"));
    k.push_back(TrackingKey("tracking.jitter", &T::jitterMm, 0, 100, "millimetres from 0 to 100"));
    k.push_back(
        TrackingKey("tracking.jitter-angle", &T::jitterAngleDeg, 0, 10, "degrees from 0 to 10"));
    k.push_back(TrackingKey("tracking.jump", &T::jumpCm, 0, 1000, "centimetres from 0 to 1000"));
    k.push_back(TrackingJumpAtKey());
    k.push_back(TrackingSeedKey());
}

Key ClockKey() {
    return {"clock", ValueKind::Text,
            "system, or a local date-time yyyy-MM-dd HH:mm:ss from year 1000 to 9000 (with a "
            "trailing Z: in UTC)",
            [](const DeviceValues& v) {
                // Prints the time that the clock has reached, not the start it was set to. It
                // calls LocalNow on the given values rather than DeviceState::now(), which would
                // take the lock itself.
                return v.clockStart ? LocalNow(v).ToString() : std::string("system");
            },
            [](DeviceValues& v, std::string_view text) {
                if (text == "system") {
                    v.clockStart.reset();
                    // Both parts of the clock are renewed together. Keeping the old elapsed time
                    // would put the phone ahead of the machine by the game time already played.
                    v.systemClockStart = MachineUtcNow();
                    v.clockElapsed = 0;
                    return true;
                }
                std::optional<engine::DateTime> parsed = engine::DateTime::Parse(text);
                // Far from the calendar's ends, so that no time zone or run pushes it off.
                if (!parsed || parsed->year() < 1000 || parsed->year() > 9000) return false;
                engine::DateTime local = *parsed;
                if (parsed->kind() == engine::DateTimeKind::Utc) {
                    // The stored start is local time, so a UTC time is shifted by the offset in
                    // force now: 12:00:00Z at offset 8 becomes 20:00:00. A script that changes
                    // both keys must set clock.utc-offset before a time with Z.
                    local = parsed->AddSeconds(v.utcOffsetHours * 3600.0);
                }
                // Rebuilding from the ticks labels the time as Local without shifting it again,
                // whatever kind the parser gave it.
                v.clockStart = engine::DateTime(local.ticks(), engine::DateTimeKind::Local);
                v.clockElapsed = 0;
                return true;
            }};
}

// What a change moves depends on the clock. With a set clock the local time stays and UTC shifts;
// with the system clock UTC stays and the local time shifts, because LocalNow then adds the offset
// to a UTC start.
Key UtcOffsetKey() {
    return Table::Number("clock.utc-offset", &DeviceValues::utcOffsetHours, -14, 14,
                         "hours from -14 to 14");
}

// ReadOnly entries are values that the app or the host changes through typed calls, or that are
// computed on reading. A new field of DeviceValues stays out of reach of scripts until it gets an
// entry here.
std::vector<Key> MakeKeys() {
    std::vector<Key> k;
    // Screen and app
    k.push_back(Table::Int("screen.width", &DeviceValues::screenWidth, 1, 16384));
    k.push_back(Table::Int("screen.height", &DeviceValues::screenHeight, 1, 16384));
    k.push_back(Table::ReadOnly("screen.sleep-timeout", ValueKind::Int,
                                [](const DeviceValues& v) { return Text(v.sleepTimeout); }));
    k.push_back(Table::NonEmptyText("app.id", &DeviceValues::appId));
    k.push_back(Table::NonEmptyText("app.version", &DeviceValues::appVersion));
    k.push_back(Table::NonEmptyText("app.product", &DeviceValues::productName));
    k.push_back(Table::ReadOnly("app.quit-requested", ValueKind::Bool,
                                [](const DeviceValues& v) { return Text(v.quitRequested); }));
    k.push_back(Table::Enum("network", &DeviceValues::network, kNetworks));
    // AR engine
    k.push_back(Table::Int("ar.engines", &DeviceValues::arEngines, 0, 0x7fffffff));
    k.push_back(Table::Enum("ar.install", &DeviceValues::arInstall, kInstallAnswers));
    k.push_back(Table::Bool("ar.install.completes", &DeviceValues::arInstallCompletes));
    k.push_back(
        Table::Enum("ar.connect-failure", &DeviceValues::arConnectFailure, kConnectFailures));
    k.push_back(Table::Enum("ar.resume-failure", &DeviceValues::arResumeFailure, kResumeFailures));
    AddTrackingKeys(k);
    // Permissions and apps
    k.push_back(Table::Enum("permission.camera", &DeviceValues::cameraPermission, kPermissions));
    k.push_back(
        Table::Enum("permission.location", &DeviceValues::locationPermission, kPermissions));
    k.push_back(Table::Bool("market.installed", &DeviceValues::marketInstalled));
    // Torch, sensors, Wi-Fi, tone player
    k.push_back(Table::Bool("torch.present", &DeviceValues::torchPresent));
    k.push_back(Table::Bool("torch.lit", &DeviceValues::torchLit));
    k.push_back(Table::Bool("sensor.present", &DeviceValues::climateSensors));
    k.push_back(Table::Number("sensor.temperature", &DeviceValues::temperature, -100, 100,
                              "degrees Celsius from -100 to 100"));
    k.push_back(
        Table::Number("sensor.humidity", &DeviceValues::humidity, 0, 100, "percent from 0 to 100"));
    k.push_back(Table::Int("wifi.rssi", &DeviceValues::wifiRssi, -200, 0));
    // The two ends name each other as partner, with opposite `isMin`. As the minimum must stay
    // strictly below a maximum of at most 0, its real upper limit is -1.
    k.push_back(RangeEndKey("wifi.min-rssi", &DeviceValues::wifiMinRssi, &DeviceValues::wifiMaxRssi,
                            true, -200, 0, "wifi.max-rssi"));
    k.push_back(RangeEndKey("wifi.max-rssi", &DeviceValues::wifiMaxRssi, &DeviceValues::wifiMinRssi,
                            false, -200, 0, "wifi.min-rssi"));
    k.push_back(Table::Int("wifi.frequency", &DeviceValues::wifiFrequency, 1, 100000));
    k.push_back(RangeEndKey("tone.min-frequency", &DeviceValues::toneMinFrequency,
                            &DeviceValues::toneMaxFrequency, true, 1, 100000,
                            "tone.max-frequency"));
    k.push_back(RangeEndKey("tone.max-frequency", &DeviceValues::toneMaxFrequency,
                            &DeviceValues::toneMinFrequency, false, 1, 100000,
                            "tone.min-frequency"));
    // Location
    k.push_back(Table::Bool("location.enabled", &DeviceValues::locationEnabled));
    k.push_back(LocationFixKey());
    k.push_back(LocationDelayKey());
    k.push_back(Table::Number("location.accuracy", &DeviceValues::locationAccuracy, 0, 100000,
                              "metres from 0 to 100000"));
    k.push_back(Table::ReadOnly("location.status", ValueKind::Text, [](const DeviceValues& v) {
        return Table::NameOf(v.locationStatus, kLocationStatuses);
    }));
    // Clock
    k.push_back(ClockKey());
    k.push_back(UtcOffsetKey());
    // Camera pose and gyroscope
    k.push_back(Table::ReadOnly("camera.position", ValueKind::Text, [](const DeviceValues& v) {
        return VectorText(v.cameraPosition);
    }));
    k.push_back(Table::ReadOnly("camera.rotation", ValueKind::Text, [](const DeviceValues& v) {
        return QuaternionText(v.cameraRotation);
    }));
    k.push_back(Table::ReadOnly("gyro.enabled", ValueKind::Bool,
                                [](const DeviceValues& v) { return Text(v.gyroEnabled); }));
    k.push_back(Table::ReadOnly("gyro.interval", ValueKind::Float,
                                [](const DeviceValues& v) { return Text(v.gyroInterval); }));
    // Computed from the camera rotation at each read and independent of gyro.enabled, unlike
    // SimDevice::gyroAttitude, which returns identity while the gyroscope is off.
    k.push_back(Table::ReadOnly("gyro.attitude", ValueKind::Text, [](const DeviceValues& v) {
        return QuaternionText(DeviceAttitude(v.cameraRotation));
    }));
    k.push_back(Table::ReadOnly("gyro.gravity", ValueKind::Text, [](const DeviceValues& v) {
        return VectorText(DeviceGravity(v.cameraRotation));
    }));
    return k;
}

const Table& Keys() {
    // Built at the first call and then shared; C++ makes this initialization happen once even if
    // several threads arrive together. The table is const, so reading it needs no lock.
    static const Table table(MakeKeys());
    return table;
}

// --- The clock ---

// Game time, not the machine's, moves the phone's clock on: a run faster or slower than
// real time (a script, the window's --speed) still times its timers with the clock.
engine::DateTime LocalNow(const DeviceValues& v) {
    // A set start is local already, while the machine's is UTC and needs the offset. For example,
    // a system start of 04:00:00 UTC at offset 8 with 90 elapsed seconds gives 12:01:30.
    const engine::DateTime start =
        v.clockStart ? *v.clockStart : v.systemClockStart.AddSeconds(v.utcOffsetHours * 3600.0);
    return engine::DateTime(start.AddSeconds(v.clockElapsed).ticks(), engine::DateTimeKind::Local);
}

}  // namespace

engine::DateTime MachineUtcNow() {
    using namespace std::chrono;
    // Counting in double keeps the fraction of a second, which a cast to whole seconds would drop.
    const double seconds =
        duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
    return engine::DateTime::FromUnixSeconds(seconds, engine::DateTimeKind::Utc);
}

// --- Keyed interface ---

DeviceState::DeviceState() : KeyedSettings(Keys()) {}

std::string DeviceState::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    {
        // The lock covers the copying of the values, so the object is one consistent snapshot;
        // turning it into text happens after the lock is released.
        std::lock_guard lock(mutex_);
        table_.AddTo(json, values_);
    }
    // An indent of -1 keeps the output on one line, and non-ASCII text is written as UTF-8 rather
    // than escaped. Invalid UTF-8, which a text value such as the product name might contain,
    // becomes the replacement character; the library's default would throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// --- Typed interface ---

void DeviceState::SetCameraPose(const engine::Vector3& position,
                                const engine::Quaternion& rotation) {
    // Position and rotation change under one lock, so another thread cannot read the new position
    // with the old rotation.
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
    // Goes through LocalNow rather than now(), which takes the lock itself. Subtracting the offset
    // undoes what LocalNow added for a system clock, and turns a set local time into UTC: 20:00:00
    // at offset 8 gives 12:00:00.
    const engine::DateTime local = LocalNow(values_);
    return engine::DateTime(local.AddSeconds(-values_.utcOffsetHours * 3600.0).ticks(),
                            engine::DateTimeKind::Utc);
}

void DeviceState::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    // The start time stays untouched and the seconds add up separately, so setting the clock has
    // to reset this sum.
    values_.clockElapsed += seconds;
}

}  // namespace platform::device
