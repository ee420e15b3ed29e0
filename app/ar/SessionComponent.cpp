/*
 * Brings up one AR session and keeps it in step with the app. Control runs from OnEnable through
 * Init and _Connect to _ConnectToService, where the session is made. A pending install or
 * permission answer breaks that chain, and a return from the background or the callback queue
 * picks it up again. Handled failures meet in Fail, whose stored text _DoQuit reads later to
 * choose between the scene "Quit" and ending the app.
 */
#include "app/ar/SessionComponent.h"

#include "app/shell/QuitPanel.h"
#include "engine/core/Scene.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/ar/ArAvailability.h"
#include "platform/ar/ArCallbackQueue.h"
#include "platform/ar/ArCameraPermission.h"
#include "platform/ar/ArEngineSelector.h"
#include "platform/ar/ArInstaller.h"
#include "platform/ar/ArSession.h"

namespace Halvex {

using platform::ar::ArInstallStatus;
using platform::ar::ArSession;
using platform::ar::ArStatus;

namespace {

constexpr const char* kNoArEngineText = "您的设备不支持华为AR功能，当前应用将启用普通模式。";
constexpr const char* kCameraPermissionText =
    "使用华为AR功能需要摄像机的使用权限，当前应用将启用普通模式！";

constexpr const char* kCameraDeniedLog = "camera permission is denied";

// The explanation of a failed install request, or null for a kind nobody handles.
const char* InstallFailureText(ArInstallStatus status) {
    switch (status) {
        case ArInstallStatus::ServerTimeout:
            return "网络未连接，华为AR功能请稍后再试！当前应用将启用普通模式";
        case ArInstallStatus::DeviceNotCompatible:
            return kNoArEngineText;
        case ArInstallStatus::EmuiNotCompatible:
            return "您的设备EMUI不支持华为AR功能，当前应用将启用普通模式。";
        case ArInstallStatus::UserDeclined:
            return "您拒绝当前的安装内容，当前应用将启用普通模式。";
        default:
            return nullptr;
    }
}

// The explanation of a failure while connecting, or null for a kind nobody handles.
// Unlike the install answer's, this device-not-compatible text ends with two full stops.
const char* ConnectFailureText(ArStatus status) {
    switch (status) {
        case ArStatus::CameraPermissionNotGranted:
            return kCameraPermissionText;
        case ArStatus::DeviceNotCompatible:
            return "您的设备不支持华为AR功能，当前应用将启用普通模式。。";
        case ArStatus::ServiceTooOld:
            return "当前使用的华为AR Engine版本太旧, 请更新至最新版本！当前应用将启用普通模式。";
        case ArStatus::ServiceNotInstalled:
            return "使用华为AR功能，请先安装AREngine."
                   "apk，然后再运行本应用程序！当前应用将启用普通模式。";
        case ArStatus::ConfigurationNotSupported:
            return "您的设备不支持当前AR配置，请将该问题反馈给开发者，当前应用将启用普通模式。";
        case ArStatus::EmuiNotCompatible:
            return "您的设备EMUI系统不支持华为AR，当前应用将启用普通模式。";
        default:
            return nullptr;
    }
}

// A failure nobody handles ends the step it happened in, and no more.
void LogUnhandled(const char* step, const char* kind) {
    engine::Log::Error(std::string("[SessionComponent] ") + step + " failed: " + kind);
}

}  // namespace

// Defined here because the header only forward-declares ArSession, and unique_ptr needs the
// complete type to destroy it.
SessionComponent::SessionComponent() = default;

// The session stops with its owner.
SessionComponent::~SessionComponent() = default;

// --- Lifecycle ---

void SessionComponent::Awake() {
    engine::Screen::setSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void SessionComponent::OnEnable() {
    engine::Log::Info("[SessionComponent] Start");
    Init();
}

void SessionComponent::Update() {
    // The empty message is what makes _DoQuit end the app. If a failure's half second is still
    // running, its pending call finds the message empty too and quits instead of loading "Quit".
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        errorMessage.clear();
        Invoke(&SessionComponent::_DoQuit, kQuitDelay);
    }
    // Runs before the update, so a permission answer that connects here gives the new session its
    // first update in the same frame.
    platform::ar::ArCallbackQueue::RunPending();
    if (session_) session_->update();
}

void SessionComponent::OnApplicationPause(bool paused) {
    if (paused) {
        inBackground_ = true;
        if (session_) session_->pause();
        return;
    }
    if (!inBackground_) return;
    inBackground_ = false;

    // Covers the return from the install flow. Init may leave session_ null, as when the
    // permission answer is outstanding, and the next line then stops before resume.
    if (!isSessionCreated) Init();
    if (isErrorHappendWhenInit || !session_) return;
    const ArStatus status = session_->resume();
    if (status == ArStatus::CameraPermissionNotGranted) {
        engine::Log::Error(kCameraDeniedLog);
        Fail(kCameraPermissionText);
    } else if (status != ArStatus::Success) {
        LogUnhandled("resume", platform::ar::ArStatusName(status));
    }
}

void SessionComponent::OnApplicationQuit() {
    if (session_) session_->stop();
    isFirstConnect = true;
    isSessionCreated = false;
}

// --- Connecting ---

void SessionComponent::Init() {
    if ((platform::ar::ArAvailability::checkAllAvailableEngines() &
         platform::ar::kHuaweiArEngine) == 0) {
        Fail(kNoArEngineText);
        return;
    }
    platform::ar::ArEngineSelector::setAREngine(platform::ar::kHuaweiArEngine);
    // The argument is true until an InstallRequested answer sets installRequested; the check after
    // that passes false.
    const ArInstallStatus status =
        platform::ar::ArInstaller::requestInstall(/*userRequestedInstall=*/!installRequested);
    switch (status) {
        case ArInstallStatus::InstallRequested:
            // The user is in the system's install flow; coming back runs this check again.
            installRequested = true;
            return;
        case ArInstallStatus::Installed:
            // _Connect may return with only the permission request sent. Clearing the flag
            // regardless means a later Init that finds the engine installed does not ask or
            // connect a second time.
            if (isFirstConnect) {
                _Connect();
                isFirstConnect = false;
            }
            return;
        default:
            break;
    }
    if (const char* text = InstallFailureText(status)) {
        Fail(text);
    } else {
        LogUnhandled("install request", "Fatal");
    }
}

void SessionComponent::_Connect() {
    engine::Log::Info("_connect begin");
    if (platform::ar::ArCameraPermission::isGranted()) {
        _ConnectToService();
        return;
    }
    // The answer can arrive after the component is gone, so the callback holds a Ref and tests it
    // first.
    const engine::Ref<SessionComponent> self = this;
    platform::ar::ArCameraPermission::request([self](bool allGranted) {
        if (!self) return;
        if (allGranted) {
            self->_ConnectToService();
            return;
        }
        engine::Log::Error("connection failed because a needed permission was rejected.");
        self->Fail(kCameraPermissionText);
    });
}

void SessionComponent::_ConnectToService() {
    // Only one session lives at a time: one stopped when the app quit goes first.
    session_.reset();
    platform::ar::ArSessionCreation made = ArSession::create();
    // Carries the first failure through the chain, since each step runs only on Success. If
    // configure answers ConfigurationNotSupported, then resume, texture and geometry are skipped
    // and ConnectFailed gets that value.
    ArStatus status = made.status;
    if (status == ArStatus::Success) {
        session_ = std::move(made.session);
        // Records that the object exists, not that the later steps worked: a failure in configure
        // leaves it true, so a return from the background does not run Init again.
        isSessionCreated = true;
        status = session_->configure(Config);
    }
    if (status == ArStatus::Success) status = session_->resume();
    if (status == ArStatus::Success) status = session_->setCameraTextureNameAuto();
    if (status == ArStatus::Success) {
        status = session_->setDisplayGeometry(engine::Screen::width(), engine::Screen::height());
    }
    if (status != ArStatus::Success) ConnectFailed(status);
}

void SessionComponent::ConnectFailed(ArStatus status) {
    const char* text = ConnectFailureText(status);
    if (!text) {
        LogUnhandled("connecting", platform::ar::ArStatusName(status));
        return;
    }
    if (status == ArStatus::CameraPermissionNotGranted) engine::Log::Error(kCameraDeniedLog);
    // Set only for failures with a text; after a merely logged one, a later return from the
    // background still tries resume if a session exists.
    isErrorHappendWhenInit = true;
    Fail(text);
}

// --- Leaving ---

void SessionComponent::Fail(const char* message) {
    // A second failure within the delay overwrites the text, so _DoQuit passes on the latest.
    errorMessage = message;
    Invoke(&SessionComponent::_DoQuit, kQuitDelay);
}

void SessionComponent::_DoQuit() {
    if (errorMessage.empty()) {
        engine::Application::Quit();
        return;
    }
    // Stored before the load, so that the text is in place when the scene "Quit" starts.
    engine::PlayerPrefs::SetString(QuitPanel::kSystemMessageKey, errorMessage);
    engine::SceneManager::LoadScene("Quit");
}

}  // namespace Halvex
