/*
 * Runs the session component through opening, installing, connecting, pausing and quitting, with
 * the device's behaviour chosen by string settings. Those settings must be written before
 * OpenMain, because installing and connecting start while the scene opens. A failure that has a
 * text stores it and loads "Quit" about half a second later, while an unknown failure leaves
 * "Main" in place. The tests observe this through the current ArSession, the component's flags,
 * the scene name, the stored message and counts of log lines.
 */
#include <gtest/gtest.h>

#include "app/ar/ArSessionRig.h"
#include "app/ar/SessionComponent.h"
#include "engine/device/Screen.h"
#include "platform/ar/ArSession.h"
#include "tests/app/ar/ArSceneTestSupport.h"

namespace Halvex::test {
namespace {

using platform::ar::ArSession;

// Texts are compared exactly, down to the last full stop. This one serves both a device without an
// engine and the "device-not-compatible" install answer; the connect failure of the same name has
// its own text.
constexpr const char* kNoArEngine = "您的设备不支持华为AR功能，当前应用将启用普通模式。";
constexpr const char* kCameraText = "使用华为AR功能需要摄像机的使用权限，当前应用将启用普通模式！";
constexpr const char* kInstallPrompt = "[ArEngine] install prompt shown";

class SessionComponentTest : public ArSceneTest {
protected:
    // "Main" with the session part only; the camera permission is granted unless a test
    // says otherwise first.
    void OpenMain(const char* camera = "granted") {
        // Written before Open because connecting starts during it. This overwrites any earlier
        // value of the key, so a test that wants another answer must pass it as the argument.
        Set("permission.camera", camera);
        Open([this] { rig = BuildArSession(); });
    }

    // The failure's text is stored and "Quit" loaded about 0.5 s after the scene opened.
    void ExpectQuitWith(const std::string& text) {
        // Times count from the start of the run, so call this straight after OpenMain. Checking at
        // 0.45 s and 0.55 s shows that the text is not stored early and that the scene does not
        // change early.
        RunUntil(0.45);
        EXPECT_EQ(Scene(), "Main");
        EXPECT_EQ(StoredMessage(), "<none>");
        RunUntil(0.55);
        EXPECT_EQ(Scene(), "Quit");
        EXPECT_EQ(StoredMessage(), text);
        // Loading the "Quit" scene is not the same as ending the application, which a failure must
        // not request.
        EXPECT_FALSE(engine::Application::quitRequested());
    }

    ArSessionRig rig;
};

TEST_F(SessionComponentTest, ConnectsAtOnceWithTheCameraPermission) {
    OpenMain();
    ArSession* session = ArSession::Current();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(rig.session->session(), session);
    EXPECT_TRUE(session->isRunning());
    EXPECT_TRUE(rig.session->isSessionCreated);
    // Cleared by a successful connect. QuitStopsTheSessionAndTheNextResumeConnectsAfresh shows it
    // being set again, which is what lets a later resume connect anew.
    EXPECT_FALSE(rig.session->isFirstConnect);
    EXPECT_NE(session->cameraTextureName(), 0u);
    EXPECT_EQ(session->frame().displayWidth(), engine::Screen::width());
    EXPECT_EQ(session->frame().displayHeight(), engine::Screen::height());
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(LogCount("[SessionComponent] Start"), 1);
    EXPECT_EQ(LogCount("_connect begin"), 1);

    // The session's update runs every frame.
    RunFrames(3);
    // The session was made while the scene opened, before any frame ran, so three frames give a
    // timestamp of exactly three frame lengths.
    EXPECT_NEAR(session->frame().timestamp(), 3 * kFrame, 1e-6);
    // Well past the half second after which a failure would have loaded "Quit".
    RunUntil(2);
    EXPECT_EQ(Scene(), "Main");
}

TEST_F(SessionComponentTest, AsksForTheCameraAndConnectsOnTheAnswer) {
    OpenMain("ask-grant");
    EXPECT_EQ(ArSession::Current(), nullptr);
    // The answer comes after the frame and is acted on in the next per-frame step.
    RunFrames(2);
    ASSERT_NE(ArSession::Current(), nullptr);
    EXPECT_TRUE(ArSession::Current()->isRunning());
}

TEST_F(SessionComponentTest, DeviceWithoutArQuitsWithItsText) {
    Set("ar.engines", "0");
    OpenMain();
    // The engine check comes before everything else: with none on the device there is neither an
    // install prompt nor a connect attempt.
    EXPECT_EQ(LogCount(kInstallPrompt), 0);
    EXPECT_EQ(LogCount("_connect begin"), 0);
    ExpectQuitWith(kNoArEngine);
    EXPECT_EQ(ArSession::Current(), nullptr);
}

TEST_F(SessionComponentTest, EachInstallFailureQuitsWithItsText) {
    struct Case {
        const char* answer;
        const char* text;
    };
    const Case kCases[] = {
        {"server-timeout", "网络未连接，华为AR功能请稍后再试！当前应用将启用普通模式"},
        {"device-not-compatible", "您的设备不支持华为AR功能，当前应用将启用普通模式。"},
        {"emui-not-compatible", "您的设备EMUI不支持华为AR功能，当前应用将启用普通模式。"},
        {"user-declined", "您拒绝当前的安装内容，当前应用将启用普通模式。"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.answer);
        // Every answer needs its own run, since ExpectQuitWith relies on the clock starting at
        // zero and the log counts must not include earlier cases.
        Restart();
        Set("ar.install", c.answer);
        OpenMain();
        ExpectQuitWith(c.text);
        // A failed install ends the sequence before connecting is tried.
        EXPECT_EQ(LogCount("_connect begin"), 0);
    }
}

TEST_F(SessionComponentTest, EachConnectFailureQuitsWithItsText) {
    struct Case {
        const char* failure;
        const char* text;
    };
    const Case kCases[] = {
        {"camera-permission-denied", kCameraText},
        // Not the install answer's text: this one ends with two full stops.
        {"device-not-compatible", "您的设备不支持华为AR功能，当前应用将启用普通模式。。"},
        {"apk-too-old",
         "当前使用的华为AR Engine版本太旧, 请更新至最新版本！当前应用将启用普通模式。"},
        {"not-installed",
         "使用华为AR功能，请先安装AREngine.apk，然后再运行本应用程序！当前应用将启用普通模式。"},
        {"config-not-supported",
         "您的设备不支持当前AR配置，请将该问题反馈给开发者，当前应用将启用普通模式。"},
        {"emui-not-compatible", "您的设备EMUI系统不支持华为AR，当前应用将启用普通模式。"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.failure);
        Restart();
        Set("ar.connect-failure", c.failure);
        OpenMain();
        // The flag is set during opening, ahead of the delayed change to "Quit".
        EXPECT_TRUE(rig.session->isErrorHappendWhenInit);
        // Only the camera failure writes this line; the other failures must leave the count at 0.
        EXPECT_EQ(LogCount("camera permission is denied"),
                  std::string(c.failure) == "camera-permission-denied" ? 1 : 0);
        ExpectQuitWith(c.text);
    }
}

TEST_F(SessionComponentTest, UnknownFailuresEndTheStepAndStay) {
    for (const char* key : {"ar.install", "ar.connect-failure"}) {
        SCOPED_TRACE(key);
        Restart();
        // Both keys get their succeeding values first and then one is overridden, so the order
        // matters. In the first pass "ar.install" ends as "other" and "ar.connect-failure" as
        // "none"; in the second pass it is the other way round.
        Set("ar.install", "installed");
        Set("ar.connect-failure", "none");
        Set(key, "other");
        OpenMain();
        RunUntil(1);
        EXPECT_EQ(Scene(), "Main");
        EXPECT_EQ(StoredMessage(), "<none>");
        EXPECT_FALSE(engine::Application::quitRequested());
        // With no text recorded there is nothing to store, so the scene stays "Main" even after
        // the half second.
        EXPECT_TRUE(rig.session->errorMessage.empty());
        EXPECT_EQ(ArSession::Current(), nullptr);
    }
}

TEST_F(SessionComponentTest, CameraRefusedQuitsWithTheCameraText) {
    OpenMain("ask-deny");
    // Connecting has already begun when the permission is asked for, so the line appears once even
    // though the user then refuses.
    EXPECT_EQ(LogCount("_connect begin"), 1);
    ExpectQuitWith(kCameraText);
    EXPECT_EQ(LogCount("connection failed because a needed permission was rejected."), 1);
    EXPECT_EQ(ArSession::Current(), nullptr);
}

TEST_F(SessionComponentTest, InstallsOnceThenConnectsWhenTheUserComesBack) {
    Set("ar.install", "install-requested");
    Set("ar.install.completes", "true");
    OpenMain("ask-grant");
    EXPECT_EQ(LogCount(kInstallPrompt), 1);
    // Remembers that the prompt was shown. It stays true after connecting as well, which keeps a
    // later resume from prompting a second time.
    EXPECT_TRUE(rig.session->installRequested);
    // The engine's "resumed" after waking is no return from the install flow.
    RunUntil(2);
    EXPECT_EQ(Scene(), "Main");
    EXPECT_EQ(LogCount("_connect begin"), 0);
    EXPECT_EQ(ArSession::Current(), nullptr);

    // Stands for the user leaving for the install and returning. The component goes on to connect
    // without asking again, so the prompt count stays 1.
    PauseAndResume();
    EXPECT_EQ(LogCount(kInstallPrompt), 1);
    EXPECT_EQ(LogCount("_connect begin"), 1);
    EXPECT_EQ(ArSession::Current(), nullptr);  // waiting for the camera permission
    RunFrames(2);
    ASSERT_NE(ArSession::Current(), nullptr);
    EXPECT_TRUE(ArSession::Current()->isRunning());
    EXPECT_TRUE(rig.session->installRequested);
}

TEST_F(SessionComponentTest, ComingBackWithoutTheServiceAsksNoMore) {
    Set("ar.install", "install-requested");
    OpenMain();
    // "ar.install.completes" is not set here, so the service is still absent on both returns. The
    // component neither prompts again nor reports a failure; it stays in "Main" without a session.
    PauseAndResume();
    PauseAndResume();
    RunUntil(1);
    EXPECT_EQ(LogCount(kInstallPrompt), 1);
    EXPECT_EQ(ArSession::Current(), nullptr);
    EXPECT_EQ(Scene(), "Main");
}

TEST_F(SessionComponentTest, PausesAndResumesWithTheApp) {
    OpenMain();
    RunFrames(1);
    // The session follows the application's pause immediately; no frame runs before either check.
    engine->SetPaused(true);
    EXPECT_FALSE(ArSession::Current()->isRunning());
    engine->SetPaused(false);
    EXPECT_TRUE(ArSession::Current()->isRunning());
    RunUntil(1);
    EXPECT_EQ(Scene(), "Main");
}

TEST_F(SessionComponentTest, ResumeRefusedForTheCameraQuitsWithTheCameraText) {
    OpenMain();
    RunUntil(1);
    // Set only once the session is running, so opening succeeds and the resume is the step that
    // fails.
    Set("ar.resume-failure", "camera-permission-denied");
    PauseAndResume();
    EXPECT_EQ(LogCount("camera permission is denied"), 1);
    // The half second runs from the resume at 1 s, so the change to "Quit" falls between 1.45 s
    // and 1.55 s.
    RunUntil(1.45);
    EXPECT_EQ(Scene(), "Main");
    RunUntil(1.55);
    EXPECT_EQ(Scene(), "Quit");
    EXPECT_EQ(StoredMessage(), kCameraText);
}

TEST_F(SessionComponentTest, AfterAConnectFailureResumeLeavesTheSessionAlone) {
    struct Case {
        const char* failure;
        bool created;  // the session was made before the failing step
    };
    // The first two failures come after the session object exists, so it remains as a paused
    // session. The third prevents its creation, so Current() stays null.
    const Case kCases[] = {
        {"camera-permission-denied", true},
        {"config-not-supported", true},
        {"device-not-compatible", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.failure);
        Restart();
        Set("ar.connect-failure", c.failure);
        OpenMain();
        // A resume now would succeed, so only the component can keep the session paused.
        Set("ar.connect-failure", "none");
        PauseAndResume();
        ArSession* session = ArSession::Current();
        EXPECT_EQ(session != nullptr, c.created);
        if (session) {
            EXPECT_FALSE(session->isRunning());
        }
        // The one attempt made at opening. Resuming after a failed connect must not start another.
        EXPECT_EQ(LogCount("_connect begin"), 1);
    }
}

TEST_F(SessionComponentTest, BackKeyQuitsAfterHalfASecond) {
    OpenMain();
    RunUntil(1);
    // Pressed at 1 s, so the quit is due at about 1.5 s. Unlike a failure, it loads no scene and
    // stores no text.
    PressBack();
    RunUntil(1.45);
    EXPECT_FALSE(engine::Application::quitRequested());
    RunUntil(1.55);
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(Scene(), "Main");
    EXPECT_EQ(StoredMessage(), "<none>");
}

TEST_F(SessionComponentTest, BackKeyOverridesAPendingMessage) {
    Set("ar.engines", "0");
    OpenMain();
    // The missing engine has a message due at about 0.5 s when the key is pressed at 0.2 s. The
    // quit is requested by 0.55 s, sooner than a new half second from the key press (0.7 s), and
    // the message is never stored.
    RunUntil(0.2);
    PressBack();
    RunUntil(0.55);
    EXPECT_TRUE(engine::Application::quitRequested());
    RunUntil(1);
    EXPECT_EQ(Scene(), "Main");
    EXPECT_EQ(StoredMessage(), "<none>");
}

TEST_F(SessionComponentTest, QuitStopsTheSessionAndTheNextResumeConnectsAfresh) {
    OpenMain();
    // Quitting stops the session but leaves it as the current one. The reset flags make the next
    // resume connect from the start, hence the second "_connect begin".
    engine->Quit();
    ASSERT_NE(ArSession::Current(), nullptr);
    EXPECT_TRUE(ArSession::Current()->isStopped());
    EXPECT_TRUE(rig.session->isFirstConnect);
    EXPECT_FALSE(rig.session->isSessionCreated);

    PauseAndResume();
    EXPECT_EQ(LogCount("_connect begin"), 2);
    ASSERT_NE(ArSession::Current(), nullptr);
    EXPECT_TRUE(ArSession::Current()->isRunning());
}

}  // namespace
}  // namespace Halvex::test
