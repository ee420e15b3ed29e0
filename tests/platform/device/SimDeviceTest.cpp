/*
 * Drives the simulated phone as an app would and checks its permissions, location service,
 * gyroscope, time zone and app requests. DeviceState holds the settings and the camera pose, and
 * SimDevice reads them and writes some answers back, so a test changes the state and then watches
 * the device. Two things need a push: permission answers wait in the main thread queue until
 * Drain, while the location service and the rotation rate move on with Advance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MainThreadQueue.h"
#include "platform/device/SimDevice.h"

namespace platform::device {
namespace {

constexpr const char* kCamera = "android.permission.CAMERA";
constexpr const char* kFineLocation = "android.permission.ACCESS_FINE_LOCATION";

// The main thread queue is shared by the whole process, so it is emptied on both sides of a test.
// An answer left in it would otherwise run in a later test and write to an Answer that no longer
// exists.
class SimDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::MainThreadQueue::Clear(); }
    void TearDown() override { engine::MainThreadQueue::Clear(); }

    // ASSERT_TRUE leaves only this helper when it fails; the calling test is marked as failed but
    // runs on.
    void setDevice(const char* key, const char* value) {
        std::string error;
        ASSERT_TRUE(state.Set(key, value, error)) << error;
    }
    // Frames of 1/60 s, as the host runs them.
    void runSeconds(double seconds) {
        // Rounding matters because 1.0 / 60 * 60 may come out just below 1, and cutting it off
        // would run no frame at all. 1.9 s gives 114 frames.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) {
            device.Advance(1.0 / 60.0);
        }
    }

    DeviceState state;
    // Declared after state because it is built from it and must be destroyed first.
    SimDevice device{state};
};

struct Answer {
    int calls = 0;
    std::vector<std::string> granted;
    std::vector<std::string> denied;
};

// The callback keeps a reference, so the Answer must outlive the Drain that runs it. The lists
// hold the latest answer only, while calls would reveal a second one.
engine::PermissionAnswer Into(Answer& answer) {
    return
        [&answer](const std::vector<std::string>& granted, const std::vector<std::string>& denied) {
            ++answer.calls;
            answer.granted = granted;
            answer.denied = denied;
        };
}

TEST_F(SimDeviceTest, PermissionIsAnsweredOnTheMainThreadQueueAfterTheRequest) {
    Answer answer;
    device.requestPermissions({kCamera}, Into(answer));
    // Nothing may be answered inside the request itself: until the queue is drained, both the
    // callback and the permission stay as they were.
    EXPECT_EQ(answer.calls, 0);
    EXPECT_FALSE(device.hasPermission(kCamera));

    engine::MainThreadQueue::Drain();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.granted, std::vector<std::string>{kCamera});
    EXPECT_TRUE(answer.denied.empty());
    EXPECT_TRUE(device.hasPermission(kCamera));
    EXPECT_EQ(state.Get("permission.camera"), "granted");
}

TEST_F(SimDeviceTest, PermissionAnswersFollowEachSettingInRequestOrder) {
    setDevice("permission.location", "ask-deny");
    Answer answer;
    // RECORD_AUDIO is refused although no setting was made for it, and the denied list keeps the
    // order of the request.
    device.requestPermissions({"android.permission.RECORD_AUDIO", kFineLocation, kCamera},
                              Into(answer));
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(answer.granted, std::vector<std::string>{kCamera});
    EXPECT_EQ(answer.denied,
              (std::vector<std::string>{"android.permission.RECORD_AUDIO", kFineLocation}));
    // A refusal leaves the question open: the next request asks, and is refused, again.
    EXPECT_EQ(state.Get("permission.location"), "ask-deny");
    EXPECT_FALSE(device.hasPermission(kFineLocation));
}

TEST_F(SimDeviceTest, LocationFixArrivesAfterTheDelay) {
    setDevice("permission.location", "granted");
    setDevice("location.fix", "30.460993,114.40957,21");
    setDevice("location.delay", "2");
    setDevice("clock", "2024-06-21 12:22:00");
    device.startLocation(10, 10);
    EXPECT_EQ(device.locationStatus(), engine::LocationServiceStatus::Initializing);

    runSeconds(1.9);
    EXPECT_EQ(device.locationStatus(), engine::LocationServiceStatus::Initializing);
    // 114 frames and 12 more make 2.1 s, just past the 2 s delay.
    runSeconds(0.2);
    ASSERT_EQ(device.locationStatus(), engine::LocationServiceStatus::Running);
    const engine::LocationInfo info = device.lastLocation();
    EXPECT_FLOAT_EQ(info.latitude, 30.460993f);
    EXPECT_FLOAT_EQ(info.longitude, 114.40957f);
    EXPECT_FLOAT_EQ(info.altitude, 21.0f);
    // The clock was set to 12:22:00 local time, which is 04:22:00 UTC at the default offset of
    // eight hours, and the fix comes 2 s later. Only the device was advanced, so its Advance moves
    // the state's clock as well.
    EXPECT_NEAR(info.timestamp, engine::DateTime(2024, 6, 21, 4, 22, 2).ToUnixSeconds(), 0.1);

    // A running service follows the phone as it moves.
    setDevice("location.fix", "31,115");
    runSeconds(1.0 / 60);
    EXPECT_FLOAT_EQ(device.lastLocation().latitude, 31.0f);

    device.stopLocation();
    EXPECT_EQ(device.locationStatus(), engine::LocationServiceStatus::Stopped);
}

TEST_F(SimDeviceTest, LocationServiceOutcomes) {
    using Status = engine::LocationServiceStatus;
    struct Case {
        const char* key;
        const char* value;
        Status atStart;
        Status after;
    };
    const Case kCases[] = {
        {"location.enabled", "false", Status::Failed, Status::Failed},
        {"permission.location", "ask-grant", Status::Failed, Status::Failed},  // not asked yet
        {"location.delay", "never", Status::Initializing, Status::Initializing},
        {"location.fix", "none", Status::Initializing, Status::Failed},
    };
    for (const Case& c : kCases) {
        DeviceState caseState;
        SimDevice caseDevice(caseState);
        std::string error;
        // Permission is granted first so that only the row's own setting can hold the service
        // back; the permission row then overwrites it.
        ASSERT_TRUE(caseState.Set("permission.location", "granted", error));
        ASSERT_TRUE(caseState.Set(c.key, c.value, error)) << error;
        caseDevice.startLocation(10, 10);
        EXPECT_EQ(caseDevice.locationStatus(), c.atStart) << c.key << "=" << c.value;
        // 600 frames are 10 s, long enough for a missing fix to turn into a failure, while a delay
        // of "never" still leaves the service initializing.
        for (int i = 0; i < 600; ++i) caseDevice.Advance(1.0 / 60.0);
        EXPECT_EQ(caseDevice.locationStatus(), c.after) << c.key << "=" << c.value;
    }
}

void ExpectNear(const engine::Vector3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

void ExpectSameRotation(const engine::Quaternion& q, float x, float y, float z, float w) {
    // q and -q are one rotation.
    const float dot = q.x * x + q.y * y + q.z * z + q.w * w;
    // For unit quaternions the dot product is the cosine of half the angle between them, so 1e-5
    // here lets through a difference of about half a degree.
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f) << q.x << "," << q.y << "," << q.z << "," << q.w;
}

TEST_F(SimDeviceTest, GyroscopeFollowsTheCameraPose) {
    EXPECT_EQ(device.gyroGravity(), engine::Vector3::zero);  // not enabled yet
    device.setGyroEnabled(true);

    // Upright in portrait, looking ahead.
    state.SetCameraPose({0, 1.4f, 0}, engine::Quaternion::identity);
    // Gravity is the world's down direction seen in the phone's own axes. It follows a new pose at
    // once, with no Advance in between.
    ExpectNear(device.gyroGravity(), 0, -1, 0);
    ExpectSameRotation(device.gyroAttitude(), 0.70710678f, 0, 0, 0.70710678f);

    // Flat, screen up, looking at the floor.
    state.SetCameraPose({0, 1.4f, 0}, engine::Quaternion::Euler(90, 0, 0));
    ExpectNear(device.gyroGravity(), 0, 0, -1);
    ExpectSameRotation(device.gyroAttitude(), 0, 0, 0, 1);

    // Turned on its side, top edge to the left: the right edge points up.
    state.SetCameraPose({0, 1.4f, 0}, engine::Quaternion::Euler(0, 0, 90));
    ExpectNear(device.gyroGravity(), -1, 0, 0);

    // Turning on the spot does not move gravity.
    state.SetCameraPose({0, 1.4f, 0}, engine::Quaternion::Euler(0, 75, 0));
    ExpectNear(device.gyroGravity(), 0, -1, 0);
}

TEST_F(SimDeviceTest, RotationRateIsTheTurnOfTheLastFrameInTheDeviceFrame) {
    device.setGyroEnabled(true);
    // This frame records the starting pose, so that the next one has something to measure the turn
    // from.
    device.Advance(1.0 / 60.0);
    // Turning right (clockwise seen from above) about the phone's top-pointing y axis is a
    // negative turn in the right-handed device frame.
    state.SetCameraPose({}, engine::Quaternion::Euler(0, 10, 0));
    device.Advance(0.1);
    const engine::Vector3 rate = device.gyroRotationRate();
    EXPECT_NEAR(rate.x, 0, 1e-3f);
    // 10 degrees in 0.1 s is 100 degrees per second, or about -1.745 rad/s with the sign of the
    // device frame.
    EXPECT_NEAR(rate.y, -10 * 3.14159265f / 180 / 0.1f, 1e-3f);
    EXPECT_NEAR(rate.z, 0, 1e-3f);

    device.Advance(0.1);  // held still
    ExpectNear(device.gyroRotationRate(), 0, 0, 0);
}

TEST_F(SimDeviceTest, TimeZoneIsTheSettingInMinutes) {
    EXPECT_EQ(device.utcOffsetMinutes(), 8 * 60);
    // The setting is in hours and may hold a fraction: -3.5 * 60 = -210 minutes.
    setDevice("clock.utc-offset", "-3.5");
    EXPECT_EQ(device.utcOffsetMinutes(), -210);
}

TEST_F(SimDeviceTest, AppRequestsAreReadBack) {
    device.setSleepTimeout(-1);
    device.quit();
    // Set refuses this key as read-only, so the app's request through the device is what changes
    // it.
    EXPECT_EQ(state.Get("screen.sleep-timeout"), "-1");
    EXPECT_EQ(state.Get("app.quit-requested"), "true");
    EXPECT_TRUE(device.quitRequested());
}

}  // namespace
}  // namespace platform::device
