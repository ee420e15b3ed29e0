#pragma once
// ArSession: the simulated AR engine's session, one at a time, over the installed virtual
// world (CurrentWorld) and phone (CurrentDevice). Main thread only.
//
// Lifecycle, as the engine's: create() gives a paused session; configure() sets what it
// looks for; resume() starts tracking; update() once a frame takes the camera pose and
// moves plane recognition on; pause() holds it; stop() ends it for good (the destructor
// stops a session that is still live). Calls after stop() give SessionStopped.
//
// Failures come from the device settings (docs/device.md), so each can be reached:
// - ar.connect-failure: device-not-compatible, apk-too-old, not-installed,
//   emui-not-compatible and other fail create(); config-not-supported fails configure();
//   camera-permission-denied fails the first resume().
// - ar.resume-failure=camera-permission-denied fails every resume() after the first
//   successful one.
// - Any resume() fails with CameraPermissionNotGranted while the phone has not granted
//   "android.permission.CAMERA".
//
// Plane recognition: a plane of the world is reported (allPlanes(), hit tests) once it has
// been in view for its recognizeAfter seconds, counted over the updates of a running
// session: in view means its centre inside the camera's view and less than 5 m away.
// Time while paused does not count; a recognised plane stays, whatever the camera does.
// Only planes of the kinds the configuration looks for are recognised.
//
// Tracking faults (`tracking.*`, TrackingFaults) bend the tracked camera pose and the
// planes' reported heights; a frame that drops its plane update moves recognition on not
// at all. The true pose (`camera.*`) is never touched.
//
//   auto [status, session] = platform::ar::ArSession::create();
//   if (status == ArStatus::Success) { session->configure({}); session->resume(); }
//   ... every frame: session->update(); session->frame().hitTest(x, y) ...

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ar/ArConfig.h"
#include "platform/ar/ArFrame.h"
#include "platform/ar/ArPlane.h"
#include "platform/ar/ArStatus.h"
#include "platform/ar/TrackingFaults.h"
#include "platform/ar/TrackingNoise.h"
#include "platform/ar/VirtualWorld.h"

namespace platform::ar {

class ArSession;

struct ArSessionCreation {
    ArStatus status = ArStatus::Fatal;
    std::unique_ptr<ArSession> session;  // set exactly when status is Success
};

class ArSession {
public:
    // Distance within which a plane's centre counts as in view.
    static constexpr float kRecognitionRange = 5.0f;

    // Needs an installed world and device (asserted) and no other live session (asserted).
    static ArSessionCreation create();
    // The live session, or null when there is none (the non-AR scene, before connecting).
    static ArSession* Current();

    ~ArSession();
    ArSession(const ArSession&) = delete;
    ArSession& operator=(const ArSession&) = delete;

    ArStatus configure(const ArConfig& config);
    ArStatus resume();
    ArStatus pause();
    void stop();
    // Reads the phone's camera pose into a new frame and counts the time since the last
    // update towards recognising the planes in view. SessionPaused (frame unchanged) while
    // paused.
    ArStatus update();

    // The engine picks a texture name for the camera image and keeps it.
    ArStatus setCameraTextureNameAuto();
    // 0 until one is set.
    std::uint32_t cameraTextureName() const { return cameraTexture_; }
    // The display size in pixels that screen points refer to; the screen's size when the
    // session was created, until set. Non-positive sizes are ignored (Fatal).
    ArStatus setDisplayGeometry(int width, int height);

    bool isRunning() const { return state_ == State::Running; }
    bool isStopped() const { return state_ == State::Stopped; }
    // The frame of the last update.
    const ArFrame& frame() const { return frame_; }
    // Every plane recognised so far, in the order of recognition.
    const std::vector<const ArPlane*>& allPlanes() const { return recognised_; }

private:
    enum class State { Paused, Running, Stopped };

    explicit ArSession(const VirtualWorld& world);
    bool LooksFor(ArPlaneType type) const;
    void Recognise(double seconds);
    void SetTrackingState(ArTrackingState state);

    State state_ = State::Paused;
    ArConfig config_;
    bool resumedOnce_ = false;
    double lastUpdate_ = 0.0;
    int displayWidth_ = 0;
    int displayHeight_ = 0;
    std::uint32_t cameraTexture_ = 0;
    TrackingFaults faults_;
    std::optional<TrackingNoise> noise_;
    std::vector<ArPlane> planes_;  // one per world plane, never reallocated
    std::vector<const ArPlane*> recognised_;
    ArFrame frame_;
};

}  // namespace platform::ar
