#pragma once
// SimDevice: the simulated phone as the engine sees it (engine::DeviceServices), answering
// from a DeviceState that the host owns beside it. The host makes one, installs it in the engine
// and as the process's device (CurrentDevice), calls Advance() once per frame and reads quit
// requests back. Main thread, as DeviceServices says; the state itself may be read from any thread.
//
// - Permissions: a request is answered after the current frame, through the engine's
//   hand-over queue, per the state's setting: granted and denied answer at once without
//   asking; ask-grant grants (and the setting becomes granted); ask-deny denies and asks
//   again next time. "android.permission.CAMERA" follows permission.camera,
//   "android.permission.ACCESS_FINE_LOCATION" and "…ACCESS_COARSE_LOCATION" follow
//   permission.location; any other name is denied.
// - Location: startLocation() fails at once when location is switched off or its
//   permission is not granted; otherwise the service initialises and runs once
//   location.delay seconds of game time have passed (never for "never"), reporting
//   location.fix, or fails then when the phone has no fix ("none"). While it runs it
//   follows changes of location.fix.
// - Gyroscope: attitude, gravity and rotation rate follow the camera pose (DeviceFrame.h);
//   while the app has not enabled the gyroscope it reads identity and zeros. The simulated
//   sensor has no lag: the update interval is stored, not applied.
// - The device must outlive the engine's hand-over queue (answers refer to it).

#include <string>
#include <vector>

#include "engine/device/DeviceServices.h"
#include "platform/device/DeviceState.h"

namespace platform::device {

class SimDevice final : public engine::DeviceServices {
public:
    explicit SimDevice(DeviceState& state) : state_(state) {}
    SimDevice(const SimDevice&) = delete;
    SimDevice& operator=(const SimDevice&) = delete;

    DeviceState& state() { return state_; }
    const DeviceState& state() const { return state_; }

    // Called by the host on the main thread after each frame with the frame's game time:
    // moves a set clock on, progresses the location service, measures the rotation rate.
    void Advance(double seconds);
    // The app asked to quit; the host stops after the current frame.
    bool quitRequested() const;

    // --- engine::DeviceServices ---
    int screenWidth() const override;
    int screenHeight() const override;
    void setSleepTimeout(int value) override;
    std::string identifier() const override;
    std::string version() const override;
    std::string productName() const override;
    engine::NetworkReachability internetReachability() const override;
    void quit() override;
    engine::DateTime now() const override;
    int utcOffsetMinutes() const override;
    void setGyroEnabled(bool enabled) override;
    bool gyroEnabled() const override;
    void setGyroUpdateInterval(float seconds) override;
    engine::Quaternion gyroAttitude() const override;
    engine::Vector3 gyroGravity() const override;
    engine::Vector3 gyroRotationRate() const override;
    bool locationEnabledByUser() const override;
    void startLocation(float desiredAccuracy, float updateDistance) override;
    void stopLocation() override;
    engine::LocationServiceStatus locationStatus() const override;
    engine::LocationInfo lastLocation() const override;
    bool hasPermission(const std::string& name) const override;
    void requestPermissions(const std::vector<std::string>& names,
                            engine::PermissionAnswer answer) override;

private:
    void AdvanceLocation(double seconds);

    DeviceState& state_;
    double locationWaited_ = 0;        // game seconds since the service started
    engine::Quaternion lastAttitude_;  // at the previous Advance()
    bool haveLastAttitude_ = false;
};

}  // namespace platform::device
