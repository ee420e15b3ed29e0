/*
 * Connects the static screen, application, clock, sensor, location and permission classes to the
 * one DeviceServices object set by Install. Apart from Device::Get, which asserts, the calls also
 * work with none installed, by returning a default or doing nothing. Keys do not go through the
 * services: presses and releases are queued here and take effect together in ApplyQueuedKeys. The
 * sleep timeout and the quit request are kept here too, so they can be read without a device.
 */
#include "engine/device/Device.h"

#include <cassert>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/device/Application.h"
#include "engine/device/Clock.h"
#include "engine/device/DeviceServices.h"
#include "engine/device/Input.h"
#include "engine/device/Permission.h"
#include "engine/device/Screen.h"

namespace engine {
namespace {

// Not owned: nothing here deletes it, so whoever installs it keeps it alive until another one, or
// null, is installed.
DeviceServices* installed = nullptr;
int sleepTimeoutValue = SleepTimeout::SystemSetting;
bool quitFlag = false;

struct KeyState {
    // KeyIndex casts a KeyCode straight to a slot, so the key values have to lie within 0 to 3.
    bool down[4] = {};
    bool held[4] = {};
    std::vector<std::pair<KeyCode, bool>> queued;  // key, pressed
};
KeyState keys;

int KeyIndex(KeyCode key) {
    return static_cast<int>(key);
}

}  // namespace

void Device::Install(DeviceServices* services) {
    installed = services;
}

DeviceServices& Device::Get() {
    // A precondition, not a fallback: the check disappears under NDEBUG, so code that may run
    // without a device has to ask Installed() first.
    assert(installed && "no device installed");
    return *installed;
}

bool Device::Installed() {
    return installed != nullptr;
}

// --- Screen ---

int Screen::width() {
    return installed ? installed->screenWidth() : 1080;
}
int Screen::height() {
    return installed ? installed->screenHeight() : 1920;
}
int Screen::sleepTimeout() {
    return sleepTimeoutValue;
}

void Screen::setSleepTimeout(int value) {
    // Kept locally as well, because the getter reads this copy and does not ask the device.
    sleepTimeoutValue = value;
    if (installed) installed->setSleepTimeout(value);
}

// --- Application ---

std::string Application::identifier() {
    return installed ? installed->identifier() : "";
}
std::string Application::version() {
    return installed ? installed->version() : "";
}
std::string Application::productName() {
    return installed ? installed->productName() : "";
}

NetworkReachability Application::internetReachability() {
    return installed ? installed->internetReachability() : NetworkReachability::NotReachable;
}

void Application::Quit() {
    // Set before the device is told, so quitRequested() is already true while quit() runs.
    quitFlag = true;
    if (installed) installed->quit();
}

bool Application::quitRequested() {
    return quitFlag;
}
void Application::ResetQuit() {
    quitFlag = false;
}

// --- Clock ---

DateTime Clock::Now() {
    if (installed) {
        DateTime local = installed->now();
        // Rebuilt from the ticks so that the kind is Local whatever kind the service returned.
        return DateTime(local.ticks(), DateTimeKind::Local);
    }
    using namespace std::chrono;
    double secs = duration<double>(system_clock::now().time_since_epoch()).count();
    // Without a device the system clock's UTC reading is labelled Local, which agrees with the
    // zero offset UtcNow uses in that case.
    return DateTime(DateTime::FromUnixSeconds(secs).ticks(), DateTimeKind::Local);
}

DateTime Clock::UtcNow() {
    int offset = installed ? installed->utcOffsetMinutes() : 0;
    // Derived from Now(), so local time and UTC come from the same source.
    return Now().ToUniversal(offset);
}

// --- Input ---

bool Input::GetKeyDown(KeyCode key) {
    return keys.down[KeyIndex(key)];
}
bool Input::GetKey(KeyCode key) {
    return keys.held[KeyIndex(key)];
}

void Input::PressKey(KeyCode key) {
    keys.queued.emplace_back(key, true);
}
void Input::ReleaseKey(KeyCode key) {
    keys.queued.emplace_back(key, false);
}

void Input::ApplyQueuedKeys() {
    // A down flag lasts from one call to the next, while held stays set until a release is
    // applied.
    for (bool& d : keys.down) d = false;
    for (const auto& [key, pressed] : keys.queued) {
        if (pressed) keys.down[KeyIndex(key)] = true;
        // Events apply in queue order, so the last one decides held. A press and release in one
        // batch leave down true and held false, so a quick tap is still seen by GetKeyDown.
        keys.held[KeyIndex(key)] = pressed;
    }
    keys.queued.clear();
}

void Input::ClearKeys() {
    // Also drops queued events that were not yet applied.
    keys = KeyState{};
}

Gyroscope& Input::gyro() {
    static Gyroscope gyro;
    return gyro;
}

LocationService& Input::location() {
    static LocationService location;
    return location;
}

bool Gyroscope::enabled() const {
    return installed && installed->gyroEnabled();
}

void Gyroscope::setEnabled(bool enabled) {
    if (installed) installed->setGyroEnabled(enabled);
}

void Gyroscope::setUpdateInterval(float seconds) {
    // Remembered in the object even when there is no device to pass it to.
    updateInterval_ = seconds;
    if (installed) installed->setGyroUpdateInterval(seconds);
}

Quaternion Gyroscope::attitude() const {
    return installed ? installed->gyroAttitude() : Quaternion::identity;
}

Vector3 Gyroscope::gravity() const {
    // The fallback is a unit vector along negative y, not zero.
    return installed ? installed->gyroGravity() : Vector3{0, -1, 0};
}

Vector3 Gyroscope::rotationRate() const {
    return installed ? installed->gyroRotationRate() : Vector3{0, 0, 0};
}

bool LocationService::isEnabledByUser() const {
    return installed && installed->locationEnabledByUser();
}

LocationServiceStatus LocationService::status() const {
    return installed ? installed->locationStatus() : LocationServiceStatus::Stopped;
}

LocationInfo LocationService::lastData() const {
    return installed ? installed->lastLocation() : LocationInfo{};
}

void LocationService::Start(float desiredAccuracyInMeters, float updateDistanceInMeters) {
    // Without a device nothing starts and status() keeps reporting Stopped.
    if (installed) installed->startLocation(desiredAccuracyInMeters, updateDistanceInMeters);
}

void LocationService::Stop() {
    if (installed) installed->stopLocation();
}

// --- Permission ---

bool Permission::HasUserAuthorizedPermission(const std::string& name) {
    return installed && installed->hasPermission(name);
}

void Permission::RequestUserPermission(const std::string& name, PermissionAnswer answer) {
    // A single name takes the list path, so both forms reach the device the same way.
    RequestUserPermissions({name}, std::move(answer));
}

void Permission::RequestUserPermissions(const std::vector<std::string>& names,
                                        PermissionAnswer answer) {
    // Without a device the request ends here and answer is not called.
    if (installed) installed->requestPermissions(names, std::move(answer));
}

}  // namespace engine
