/*
 * Drives a session through create, configure, resume, update, pause and stop, and checks the
 * status of each step under different device settings. Creating a session makes it the current one
 * until it is destroyed, so tests that loop over cases let each session go before making the next.
 * The frame follows the phone only through updates of a running session; a pause can be undone by
 * a resume, a stop cannot.
 */
#include <gtest/gtest.h>

#include "platform/ar/ArSession.h"
#include "tests/platform/ar/ArTestSupport.h"

namespace platform::ar {
namespace {

using test::ArTest;
using test::World;

// These tests need no planes, only a phone with a starting position.
constexpr const char* kEmptyWorld = R"({"phone": {"position": [0, 1.5, 0]}})";

class ArSessionTest : public ArTest {
protected:
    ArSessionTest() { useWorld(World(kEmptyWorld)); }
};

TEST_F(ArSessionTest, EachConnectFailureFailsItsStep) {
    struct Case {
        const char* setting;
        ArStatus create;
        // Cases that fail at create leave the later statuses at their defaults, and the loop moves
        // on before reading them.
        ArStatus configure = ArStatus::Success;  // when created
        ArStatus resume = ArStatus::Success;
    };
    const Case kCases[] = {
        {"none", ArStatus::Success, ArStatus::Success, ArStatus::Success},
        {"device-not-compatible", ArStatus::DeviceNotCompatible},
        {"apk-too-old", ArStatus::ServiceTooOld},
        {"not-installed", ArStatus::ServiceNotInstalled},
        {"emui-not-compatible", ArStatus::EmuiNotCompatible},
        {"other", ArStatus::Fatal},
        {"config-not-supported", ArStatus::Success, ArStatus::ConfigurationNotSupported,
         ArStatus::Success},
        {"camera-permission-denied", ArStatus::Success, ArStatus::Success,
         ArStatus::CameraPermissionNotGranted},
    };
    // Granted for all cases, so a refused resume can only come from the connect failure.
    setDevice("permission.camera", "granted");
    for (const auto& c : kCases) {
        setDevice("ar.connect-failure", c.setting);
        ArSessionCreation made = ArSession::create();
        EXPECT_EQ(made.status, c.create) << c.setting;
        if (c.create != ArStatus::Success) {
            EXPECT_FALSE(made.session) << c.setting;
            // A failed create leaves no current session behind.
            EXPECT_EQ(ArSession::Current(), nullptr) << c.setting;
            continue;
        }
        ASSERT_TRUE(made.session) << c.setting;
        EXPECT_EQ(ArSession::Current(), made.session.get());
        EXPECT_EQ(made.session->configure({}), c.configure) << c.setting;
        // A refused configuration does not block the resume: config-not-supported still expects
        // Success here and a running session.
        EXPECT_EQ(made.session->resume(), c.resume) << c.setting;
        EXPECT_EQ(made.session->isRunning(), c.resume == ArStatus::Success) << c.setting;
        made.session.reset();
        EXPECT_EQ(ArSession::Current(), nullptr);
    }
}

TEST_F(ArSessionTest, ResumeNeedsTheCameraPermission) {
    struct Case {
        const char* setting;
        ArStatus resume;
    };
    const Case kCases[] = {
        {"granted", ArStatus::Success},
        {"ask-grant", ArStatus::CameraPermissionNotGranted},
        {"ask-deny", ArStatus::CameraPermissionNotGranted},
        {"denied", ArStatus::CameraPermissionNotGranted},
    };
    for (const auto& c : kCases) {
        setDevice("permission.camera", c.setting);
        ArSessionCreation made = ArSession::create();
        ASSERT_EQ(made.status, ArStatus::Success);
        EXPECT_EQ(made.session->resume(), c.resume) << c.setting;
    }
}

TEST_F(ArSessionTest, ResumeFailureRefusesOnlyLaterResumes) {
    // Set before the session starts, yet the resume inside startSession succeeds; the setting
    // takes effect from the second resume on.
    setDevice("ar.resume-failure", "camera-permission-denied");
    ArSession& s = startSession();
    EXPECT_TRUE(s.isRunning());

    EXPECT_EQ(s.pause(), ArStatus::Success);
    EXPECT_EQ(s.resume(), ArStatus::CameraPermissionNotGranted);
    EXPECT_FALSE(s.isRunning());

    setDevice("ar.resume-failure", "none");
    // The refusal does not end the session: the same one resumes once the setting is cleared.
    EXPECT_EQ(s.resume(), ArStatus::Success);
    EXPECT_TRUE(s.isRunning());
}

TEST_F(ArSessionTest, WithdrawnCameraPermissionRefusesTheNextResume) {
    ArSession& s = startSession();
    s.pause();
    // The permission is checked again at each resume, so having been granted at the start is not
    // enough.
    setDevice("permission.camera", "denied");
    EXPECT_EQ(s.resume(), ArStatus::CameraPermissionNotGranted);
}

TEST_F(ArSessionTest, UpdateFollowsThePhoneOnlyWhileRunning) {
    ArSession& s = startSession();
    aim({1, 1.5f, 0}, {1, 1.5f, 5});
    runFrames(1);
    EXPECT_EQ(s.frame().cameraPose().position, engine::Vector3(1, 1.5f, 0));
    EXPECT_EQ(s.frame().cameraTrackingState(), ArTrackingState::Tracking);

    s.pause();
    EXPECT_EQ(s.frame().cameraTrackingState(), ArTrackingState::Paused);
    aim({2, 1.5f, 0}, {2, 1.5f, 5});
    // Runs the engine frame alone because runFrames would call update itself and drop the status
    // checked next.
    engine.Frame(test::kFrame);
    EXPECT_EQ(s.update(), ArStatus::SessionPaused);
    // The refused update leaves the last pose in the frame, at x 1, although the phone has moved
    // to 2.
    EXPECT_EQ(s.frame().cameraPose().position, engine::Vector3(1, 1.5f, 0));

    s.resume();
    // One update after the resume catches up with the phone, without another engine frame.
    EXPECT_EQ(s.update(), ArStatus::Success);
    EXPECT_EQ(s.frame().cameraPose().position, engine::Vector3(2, 1.5f, 0));
}

TEST_F(ArSessionTest, StoppedSessionRefusesEverything) {
    ArSession& s = startSession();
    s.stop();
    EXPECT_TRUE(s.isStopped());
    EXPECT_EQ(s.frame().cameraTrackingState(), ArTrackingState::Stopped);
    // Stopping is final: each later call, even another pause, answers SessionStopped and not an
    // error of its own.
    EXPECT_EQ(s.configure({}), ArStatus::SessionStopped);
    EXPECT_EQ(s.resume(), ArStatus::SessionStopped);
    EXPECT_EQ(s.pause(), ArStatus::SessionStopped);
    EXPECT_EQ(s.update(), ArStatus::SessionStopped);
    EXPECT_EQ(s.setCameraTextureNameAuto(), ArStatus::SessionStopped);
    EXPECT_EQ(s.setDisplayGeometry(100, 100), ArStatus::SessionStopped);
    // The stopped session is still the live one until it is destroyed.
    EXPECT_EQ(ArSession::Current(), &s);
    session.reset();
    EXPECT_EQ(ArSession::Current(), nullptr);
}

TEST_F(ArSessionTest, EngineChoosesOneCameraTexturePerSession) {
    ArSession& s = startSession();
    // Zero means that no texture has been chosen yet.
    EXPECT_EQ(s.cameraTextureName(), 0u);
    EXPECT_EQ(s.setCameraTextureNameAuto(), ArStatus::Success);
    const std::uint32_t name = s.cameraTextureName();
    EXPECT_NE(name, 0u);
    // A second request keeps the first name, so a renderer already using that texture is not cut
    // off.
    s.setCameraTextureNameAuto();
    EXPECT_EQ(s.cameraTextureName(), name);
}

TEST_F(ArSessionTest, DisplayGeometryIsTheScreenUntilSet) {
    setDevice("screen.width", "720");
    setDevice("screen.height", "1280");
    ArSession& s = startSession();
    // The frame is read after an update under the new screen settings.
    runFrames(1);
    EXPECT_EQ(s.frame().displayWidth(), 720);
    EXPECT_EQ(s.frame().displayHeight(), 1280);

    EXPECT_EQ(s.setDisplayGeometry(1080, 2340), ArStatus::Success);
    // An explicit size shows in the frame at once, with no update in between.
    EXPECT_EQ(s.frame().displayWidth(), 1080);
    EXPECT_EQ(s.frame().displayHeight(), 2340);
    // A zero width is refused, and the width set before stays in place.
    EXPECT_EQ(s.setDisplayGeometry(0, 2340), ArStatus::Fatal);
    EXPECT_EQ(s.frame().displayWidth(), 1080);
}

}  // namespace
}  // namespace platform::ar
