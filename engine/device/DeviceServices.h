#pragma once
// DeviceServices: what the engine asks the phone. The host installs one implementation
// (the simulated device of platform/device) before the first frame; the engine's static
// facades (Screen, Application, Input, Permission) answer from it. Called on the main
// thread only, unless a method says otherwise.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

struct LocationInfo {
    float latitude = 0;
    float longitude = 0;
    float altitude = 0;
    float horizontalAccuracy = 0;
    double timestamp = 0;  // seconds since 1970-01-01 UTC
};

// One answer per requested permission name, in request order.
using PermissionAnswer = std::function<void(const std::vector<std::string>& granted,
                                            const std::vector<std::string>& denied)>;

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    // --- Screen ---
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // The app's wish for the display: -1 never sleep, -2 system setting, else seconds.
    virtual void setSleepTimeout(int value) = 0;

    // --- Application ---
    virtual std::string identifier() const = 0;
    virtual std::string version() const = 0;
    virtual std::string productName() const = 0;
    virtual NetworkReachability internetReachability() const = 0;
    // The app asked to end. The host stops the player loop after the current frame.
    virtual void quit() = 0;

    // --- Clock ---
    // Local wall-clock time of the phone.
    virtual DateTime now() const = 0;
    // The phone's time zone: local time minus UTC, in minutes.
    virtual int utcOffsetMinutes() const { return 0; }

    // --- Gyroscope (device frame: x right, y up, z out of the screen towards the user) ---
    virtual void setGyroEnabled(bool enabled) = 0;
    virtual bool gyroEnabled() const = 0;
    virtual void setGyroUpdateInterval(float seconds) = 0;
    virtual Quaternion gyroAttitude() const = 0;
    virtual Vector3 gyroGravity() const = 0;
    virtual Vector3 gyroRotationRate() const = 0;

    // --- Location service ---
    virtual bool locationEnabledByUser() const = 0;
    virtual void startLocation(float desiredAccuracy, float updateDistance) = 0;
    virtual void stopLocation() = 0;
    virtual LocationServiceStatus locationStatus() const = 0;
    virtual LocationInfo lastLocation() const = 0;

    // --- Runtime permissions ---
    virtual bool hasPermission(const std::string& name) const = 0;
    // Asks the user. The answer comes later, on the main thread (through the engine's
    // hand-over queue), never inside this call.
    virtual void requestPermissions(const std::vector<std::string>& names,
                                    PermissionAnswer answer) = 0;
};

}  // namespace engine
