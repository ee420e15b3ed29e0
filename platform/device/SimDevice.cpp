/*
 * Answers the engine's questions about the phone from DeviceState and moves on what changes with
 * time. Most methods are a single locked Read or Update of the shared values. Advance is to be
 * called once per frame, after the camera pose is set: it moves the clock, then the location
 * service, then derives the gyroscope's rate from the previous attitude. Permission requests are
 * answered later through the main thread's queue, and a location start depends on the permission
 * settled there.
 */
#include "platform/device/SimDevice.h"

#include <cmath>

#include "engine/core/MainThreadQueue.h"
#include "platform/device/DeviceFrame.h"

namespace platform::device {
namespace {

// The setting behind a permission name; null for a permission the phone does not know.
template <class Values>
auto SettingFor(Values& v, const std::string& name) -> decltype(&v.cameraPermission) {
    // The return type follows the constness of `v`: hasPermission gets a pointer to const,
    // requestPermissions one it can write through. The pointer leads into the locked values, so it
    // must not leave the Read or Update call.
    if (name == "android.permission.CAMERA") return &v.cameraPermission;
    // Fine and coarse location share one setting, so granting either grants both.
    if (name == "android.permission.ACCESS_FINE_LOCATION" ||
        name == "android.permission.ACCESS_COARSE_LOCATION") {
        return &v.locationPermission;
    }
    return nullptr;
}

engine::LocationInfo InfoOf(const GeoFix& fix, float accuracy, double timestamp) {
    engine::LocationInfo info;
    // Narrowing to float loses detail: near longitude 116 neighbouring floats are about 0.0000076
    // degrees apart, so a smaller change of the fix may not show in the result.
    info.latitude = static_cast<float>(fix.latitude);
    info.longitude = static_cast<float>(fix.longitude);
    info.altitude = static_cast<float>(fix.altitude);
    info.horizontalAccuracy = accuracy;
    info.timestamp = timestamp;
    return info;
}

}  // namespace

void SimDevice::Advance(double seconds) {
    // The clock goes first, so that a location obtained in this frame carries the time at the
    // frame's end.
    state_.Advance(seconds);
    AdvanceLocation(seconds);
    const engine::Quaternion attitude =
        DeviceAttitude(state_.Read([](const DeviceValues& v) { return v.cameraRotation; }));
    // The first call has no earlier attitude and reports zero. Later, a turn of 9 degrees in 0.1
    // seconds gives about 1.571 rad/s.
    const engine::Vector3 rate = haveLastAttitude_
                                     ? DeviceRotationRate(lastAttitude_, attitude, seconds)
                                     : engine::Vector3::zero;
    state_.Update([&](DeviceValues& v) { v.gyroRotationRate = rate; });
    // Remembered even while the gyroscope is off, so that after switching it on the rate spans one
    // frame and not the whole time it was off.
    lastAttitude_ = attitude;
    haveLastAttitude_ = true;
}

void SimDevice::AdvanceLocation(double seconds) {
    // Read before the Update below, because utcNow takes the state's lock itself.
    const double timestamp = state_.utcNow().ToUnixSeconds();
    state_.Update([&](DeviceValues& v) {
        using Status = engine::LocationServiceStatus;
        if (v.locationStatus == Status::Initializing) {
            locationWaited_ += seconds;
            // With the default delay of 2 seconds and frames of 0.5, the fourth call gets past
            // this line. Without a delay the service stays initializing, yet the wait goes on
            // adding up and counts if a delay is set later.
            if (!v.locationDelay || locationWaited_ < *v.locationDelay) return;
            if (!v.locationFix) {
                v.locationStatus = Status::Failed;
                return;
            }
            v.locationStatus = Status::Running;
            v.lastLocation = InfoOf(*v.locationFix, v.locationAccuracy, timestamp);
        } else if (v.locationStatus == Status::Running && v.locationFix) {
            // The stored location, with its timestamp, is replaced when a coordinate differs; a
            // new accuracy alone changes nothing. If the fix is removed while running, the last
            // location stays.
            const engine::LocationInfo now = InfoOf(*v.locationFix, v.locationAccuracy, timestamp);
            if (now.latitude != v.lastLocation.latitude ||
                now.longitude != v.lastLocation.longitude ||
                now.altitude != v.lastLocation.altitude) {
                v.lastLocation = now;
            }
        }
    });
}

bool SimDevice::quitRequested() const {
    return state_.Read([](const DeviceValues& v) { return v.quitRequested; });
}

// --- Screen and application ---

int SimDevice::screenWidth() const {
    return state_.Read([](const DeviceValues& v) { return v.screenWidth; });
}

int SimDevice::screenHeight() const {
    return state_.Read([](const DeviceValues& v) { return v.screenHeight; });
}

void SimDevice::setSleepTimeout(int value) {
    state_.Update([&](DeviceValues& v) { v.sleepTimeout = value; });
}

std::string SimDevice::identifier() const {
    return state_.Read([](const DeviceValues& v) { return v.appId; });
}

std::string SimDevice::version() const {
    return state_.Read([](const DeviceValues& v) { return v.appVersion; });
}

std::string SimDevice::productName() const {
    return state_.Read([](const DeviceValues& v) { return v.productName; });
}

engine::NetworkReachability SimDevice::internetReachability() const {
    return state_.Read([](const DeviceValues& v) { return v.network; });
}

void SimDevice::quit() {
    // Raises a flag and returns; nothing stops here. The host learns of it through
    // quitRequested().
    state_.Update([](DeviceValues& v) { v.quitRequested = true; });
}

engine::DateTime SimDevice::now() const {
    return state_.now();
}

int SimDevice::utcOffsetMinutes() const {
    return state_.Read(
        [](const DeviceValues& v) { return static_cast<int>(std::lround(v.utcOffsetHours * 60)); });
}

// --- Gyroscope ---

void SimDevice::setGyroEnabled(bool enabled) {
    state_.Update([&](DeviceValues& v) { v.gyroEnabled = enabled; });
}

bool SimDevice::gyroEnabled() const {
    return state_.Read([](const DeviceValues& v) { return v.gyroEnabled; });
}

void SimDevice::setGyroUpdateInterval(float seconds) {
    state_.Update([&](DeviceValues& v) { v.gyroInterval = seconds; });
}

engine::Quaternion SimDevice::gyroAttitude() const {
    return state_.Read([](const DeviceValues& v) {
        // Follows the camera pose at the moment of the call, whereas the rotation rate is the one
        // stored by the last Advance. The identity returned when off is also the attitude of a
        // phone lying flat with its top edge north.
        return v.gyroEnabled ? DeviceAttitude(v.cameraRotation) : engine::Quaternion::identity;
    });
}

engine::Vector3 SimDevice::gyroGravity() const {
    return state_.Read([](const DeviceValues& v) {
        return v.gyroEnabled ? DeviceGravity(v.cameraRotation) : engine::Vector3::zero;
    });
}

engine::Vector3 SimDevice::gyroRotationRate() const {
    return state_.Read([](const DeviceValues& v) {
        return v.gyroEnabled ? v.gyroRotationRate : engine::Vector3::zero;
    });
}

// --- Location service ---

bool SimDevice::locationEnabledByUser() const {
    return state_.Read([](const DeviceValues& v) { return v.locationEnabled; });
}

void SimDevice::startLocation(float /*desiredAccuracy*/, float /*updateDistance*/) {
    state_.Update([&](DeviceValues& v) {
        using Status = engine::LocationServiceStatus;
        // A repeated start changes nothing, so it neither restarts the wait nor drops a running
        // service. After a failure or a stop, the conditions are checked afresh.
        if (v.locationStatus == Status::Initializing || v.locationStatus == Status::Running) return;
        // An ask setting does not count as granted. With the defaults, a start before
        // requestPermissions therefore fails at once, without waiting out the delay.
        if (!v.locationEnabled || v.locationPermission != PermissionSetting::Granted) {
            v.locationStatus = Status::Failed;
            return;
        }
        v.locationStatus = Status::Initializing;
        // Without this reset, time waited in an earlier start would shorten this one.
        locationWaited_ = 0;
    });
}

void SimDevice::stopLocation() {
    // The last location is kept and can still be read after the stop.
    state_.Update(
        [](DeviceValues& v) { v.locationStatus = engine::LocationServiceStatus::Stopped; });
}

engine::LocationServiceStatus SimDevice::locationStatus() const {
    return state_.Read([](const DeviceValues& v) { return v.locationStatus; });
}

engine::LocationInfo SimDevice::lastLocation() const {
    return state_.Read([](const DeviceValues& v) { return v.lastLocation; });
}

// --- Permissions ---

bool SimDevice::hasPermission(const std::string& name) const {
    return state_.Read([&](const DeviceValues& v) {
        const PermissionSetting* setting = SettingFor(v, name);
        // A permission that would be granted on asking is not held yet, and an unknown name is
        // refused.
        return setting && *setting == PermissionSetting::Granted;
    });
}

void SimDevice::requestPermissions(const std::vector<std::string>& names,
                                   engine::PermissionAnswer answer) {
    // The user answers the dialog after this frame, never inside the request.
    engine::MainThreadQueue::Post([this, names, answer = std::move(answer)] {
        // The posted task owns copies of the names but holds a plain pointer to this device, which
        // must still exist when the queue runs it.
        std::vector<std::string> granted;
        std::vector<std::string> denied;
        state_.Update([&](DeviceValues& v) {
            for (const std::string& name : names) {
                PermissionSetting* setting = SettingFor(v, name);
                // The change is permanent, so later checks succeed without another request. If
                // fine and coarse location are asked for together, the first name settles the
                // shared setting and the second finds it granted.
                if (setting && *setting == PermissionSetting::AskGrant) {
                    *setting = PermissionSetting::Granted;
                }
                if (setting && *setting == PermissionSetting::Granted) {
                    granted.push_back(name);
                } else {
                    denied.push_back(name);
                }
            }
        });
        // Called after the Update has released the lock, so the app may query permissions or start
        // the location service from its answer.
        answer(granted, denied);
    });
}

}  // namespace platform::device
