#pragma once
// DeviceState: everything the simulated phone knows, in one place: screen, app identity,
// network, AR capability and the AR engine's answers, permission answers, torch, sensors,
// Wi-Fi, tone player, location, clock, camera pose. Scenario commands (`device KEY=VALUE`),
// the `--device KEY=VALUE` option and the simulator's side panel change it by key; the
// simulated device (SimDevice) and the Java and AR stand-ins read and update it through
// the typed values. docs/device.md lists every key with its accepted values and default.
//
// Thread-safe (KeyedSettings): every access takes the object's lock, because the Android
// UI thread and the ad SDK's threads read it too.

#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/device/DeviceServices.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/settings/KeyedSettings.h"

namespace platform::device {

// The machine's clock now, in UTC.
engine::DateTime MachineUtcNow();

// What the user answers when asked for a permission, or that it is settled already.
enum class PermissionSetting { Granted, Denied, AskGrant, AskDeny };

// The AR engine service's answer to an install request.
enum class ArInstallAnswer {
    Installed,
    InstallRequested,
    ServerTimeout,
    DeviceNotCompatible,
    EmuiNotCompatible,
    UserDeclined,
    Other,
};

// How connecting the AR session fails (create, configure, first resume, ...).
enum class ArConnectFailure {
    None,
    CameraPermissionDenied,
    DeviceNotCompatible,
    ApkTooOld,
    NotInstalled,
    ConfigNotSupported,
    EmuiNotCompatible,
    Other,
};

// How a later resume of the AR session fails.
enum class ArResumeFailure { None, CameraPermissionDenied };

// Faults of the AR engine's tracking, on purpose (docs/device.md, "Tracking faults"). They
// touch only what tracking reports (the camera pose, the planes), never the true pose.
struct TrackingFaultValues {
    float driftCmPerMetre = 0.0f;     // the tracked position wanders this far per metre travelled
    float yawDriftDegPerTurn = 0.0f;  // the tracked heading turns this far per full turn made
    float scalePercent = 0.0f;     // distances from where tracking began come out this much longer
    float planeOffsetCm = 0.0f;    // horizontal planes are reported this much higher
    float planeDropShare = 0.0f;   // share of frames without a plane update, 0 to 1
    float jitterMm = 0.0f;         // each frame, each axis of the tracked position moves up to this
    float jitterAngleDeg = 0.0f;   // each frame, the tracked rotation turns up to this per axis
    float jumpCm = 0.0f;           // the relocalisation jump's length
    std::optional<double> jumpAt;  // game time of the jump, seconds; none: never
    int seed = 1;                  // of the directions and draws
};

struct GeoFix {
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;
};

// The phone's facts. Defaults are the phone a test starts with (see docs/device.md).
struct DeviceValues {
    // --- Screen and app ---
    int screenWidth = 1080;
    int screenHeight = 2340;
    int sleepTimeout = -2;  // what the app asked for: -1 never sleep, -2 system setting
    std::string appId = "com.quirna.armeasure";
    std::string appVersion = "1.0.0";
    std::string productName = "Halvex";
    engine::NetworkReachability network = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    bool quitRequested = false;

    // --- AR engine (read by the AR engine stand-in) ---
    int arEngines = 1;  // bit set, see platform::ar::ArEngine
    ArInstallAnswer arInstall = ArInstallAnswer::Installed;
    bool arInstallCompletes = false;  // the install flow ends with the service installed
    ArConnectFailure arConnectFailure = ArConnectFailure::None;
    ArResumeFailure arResumeFailure = ArResumeFailure::None;
    TrackingFaultValues tracking;

    // --- Permissions and installed apps ---
    PermissionSetting cameraPermission = PermissionSetting::AskGrant;
    PermissionSetting locationPermission = PermissionSetting::AskGrant;
    bool marketInstalled = true;  // the market app "com.huawei.appmarket"

    // --- Torch, sensors, Wi-Fi, tone player ---
    bool torchPresent = true;
    bool torchLit = false;
    bool climateSensors = true;  // temperature and humidity sensors
    float temperature = 26.5f;   // °C
    float humidity = 48.0f;      // %
    int wifiRssi = -62;          // dBm
    int wifiMinRssi = -100;
    int wifiMaxRssi = -55;
    int wifiFrequency = 2437;   // MHz
    int toneMinFrequency = 20;  // Hz
    int toneMaxFrequency = 20000;

    // --- Location ---
    bool locationEnabled = true;
    std::optional<GeoFix> locationFix = GeoFix{39.906217, 116.3912757, 44.0};
    std::optional<double> locationDelay = 2.0;  // seconds of game time; none: never
    float locationAccuracy = 10.0f;             // metres
    engine::LocationServiceStatus locationStatus = engine::LocationServiceStatus::Stopped;
    engine::LocationInfo lastLocation;

    // --- Clock ---
    std::optional<engine::DateTime>
        clockStart;  // local time set by a script; none: the machine's clock
    // The machine's clock (UTC) when the phone started or was set back to it; the phone's
    // clock runs on from there with game time, as a set one does.
    engine::DateTime systemClockStart = MachineUtcNow();
    double clockElapsed = 0;    // game seconds since clockStart or systemClockStart
    double utcOffsetHours = 8;  // the phone's time zone

    // --- Camera pose (engine world) and gyroscope ---
    engine::Vector3 cameraPosition;
    engine::Quaternion cameraRotation;
    bool gyroEnabled = false;
    float gyroInterval = 0.0167f;
    engine::Vector3 gyroRotationRate;  // device frame, rad/s, over the last frame
};

class DeviceState : public settings::KeyedSettings<DeviceValues> {
public:
    DeviceState();

    // All keys and values as one JSON object on one line (numbers and booleans typed).
    std::string ToJson() const;

    // The phone's pose in the engine's world, as the host moves it (the AR camera).
    void SetCameraPose(const engine::Vector3& position, const engine::Quaternion& rotation);

    // Local wall-clock time of the phone, and the same instant in UTC.
    engine::DateTime now() const;
    engine::DateTime utcNow() const;
    // Lets game time pass for the clock. Called through SimDevice::Advance.
    void Advance(double seconds);
};

}  // namespace platform::device
