#pragma once
// SessionComponent: the AR engine session of the AR measuring scene "Main". On enable it
// checks that the phone can run the Huawei AR Engine, selects it, asks for the engine
// service's installation (prompting the user only the first time), asks for the camera
// permission and then creates, configures and resumes the session; once a frame it runs
// the AR layer's queued continuations and the session's update. It pauses and resumes the
// session with the app and stops it when the app quits.
//
// It never retries: every failure it knows stores a Chinese explanation in `errorMessage`,
// and half a second later "_DoQuit" hands it to the scene "Quit" under the preference
// "SYSTEM_MESSAGE". Failures it does not know are logged as errors and end the step that
// met them. The back key empties the message and quits the app half a second later.
//
// Lives on the first root node of "Main", so that its update comes before everything that
// reads the frame. Main thread only.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "platform/ar/ArConfig.h"
#include "platform/ar/ArStatus.h"

namespace platform::ar {
class ArSession;
}

namespace Halvex {

class SessionComponent : public engine::Component {
public:
    static constexpr float kQuitDelay = 0.5f;

    // Set in the scene: what the session is configured with.
    platform::ar::ArConfig Config;
    // The session has not been connected in this life of the component; true again after
    // the app quits.
    bool isFirstConnect = true;
    bool isSessionCreated = false;
    // Connecting failed: later resumes leave the session alone.
    bool isErrorHappendWhenInit = false;
    // What "Quit" shows; empty: the app simply quits.
    std::string errorMessage;
    // The service's installation has been asked for once; never cleared.
    bool installRequested = false;

    SessionComponent();
    ~SessionComponent() override;

    // The session made by connecting, or null before that (or when creating it failed).
    platform::ar::ArSession* session() const { return session_.get(); }

    // When created: the display never sleeps.
    void Awake() override;
    // Logs "[SessionComponent] Start" and runs the check (Init).
    void OnEnable() override;
    // Every frame, in this order: the back key, the AR layer's queued continuations (the
    // camera-permission answer among them), the session's update.
    void Update() override;
    // Paused: the session pauses. Back from the background: the check runs again while no
    // session exists, then, unless connecting failed, the session resumes; a resume
    // refused for the camera permission fails with the camera text. The engine's
    // "resumed" right after waking is no return from the background and changes nothing,
    // since enabling has just run the check.
    void OnApplicationPause(bool paused) override;
    // Stops the session; the next connect starts afresh.
    void OnApplicationQuit() override;

private:
    // Availability, engine selection and the install request; connects on the first
    // installed answer.
    void Init();
    void _Connect();
    // Create, configure, resume, camera texture, display geometry; the first failure
    // ends the sequence.
    void _ConnectToService();
    void ConnectFailed(platform::ar::ArStatus status);
    // Empty message: the app quits. Else the message goes to "SYSTEM_MESSAGE" and "Quit"
    // is loaded at once.
    void _DoQuit();
    // Stores `message` and schedules _DoQuit in kQuitDelay.
    void Fail(const char* message);

    std::unique_ptr<platform::ar::ArSession> session_;
    // A pause has come and its resume not yet.
    bool inBackground_ = false;
};

}  // namespace Halvex
