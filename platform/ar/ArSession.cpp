/*
 * Runs one simulated tracking session over the installed world, from paused through running to
 * stopped. Each update takes the device's pose, bends it by the fault settings and optional noise,
 * places the frame with it, and then credits the elapsed time to planes in view. Planes that have
 * gathered enough time are listed by pointer in a vector that the frame shares. Tracking state is
 * copied to the frame and the planes together, and a stopped session accepts no further work.
 */
#include "platform/ar/ArSession.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "platform/ar/ArCameraPermission.h"
#include "platform/ar/CurrentWorld.h"
#include "platform/device/CurrentDevice.h"

namespace platform::ar {
namespace {

using device::ArConnectFailure;

ArSession* gCurrent = nullptr;

ArPose DevicePose() {
    return device::Current().state().Read([](const device::DeviceValues& v) {
        return ArPose{v.cameraPosition, v.cameraRotation};
    });
}

device::TrackingFaultValues Faults() {
    return device::Current().state().Read([](const device::DeviceValues& v) { return v.tracking; });
}

ArConnectFailure ConnectFailure() {
    return device::Current().state().Read(
        [](const device::DeviceValues& v) { return v.arConnectFailure; });
}

// The texture names the engine hands out, one per session, never reused.
std::uint32_t gNextTexture = 1;

}  // namespace

// --- Life ---

ArSessionCreation ArSession::create() {
    assert(CurrentWorld::IsInstalled() && "the AR session needs a world");
    assert(!gCurrent && "one AR session at a time");
    // Permission and configuration failures fall to the default here; resume() and configure()
    // read the same setting and report them there.
    switch (ConnectFailure()) {
        case ArConnectFailure::DeviceNotCompatible:
            return {ArStatus::DeviceNotCompatible, nullptr};
        case ArConnectFailure::ApkTooOld:
            return {ArStatus::ServiceTooOld, nullptr};
        case ArConnectFailure::NotInstalled:
            return {ArStatus::ServiceNotInstalled, nullptr};
        case ArConnectFailure::EmuiNotCompatible:
            return {ArStatus::EmuiNotCompatible, nullptr};
        case ArConnectFailure::Other:
            return {ArStatus::Fatal, nullptr};
        default:
            break;
    }
    return {ArStatus::Success, std::unique_ptr<ArSession>(new ArSession(CurrentWorld::Get()))};
}

ArSession* ArSession::Current() {
    return gCurrent;
}

ArSession::ArSession(const VirtualWorld& world)
    : displayWidth_(engine::Screen::width()), displayHeight_(engine::Screen::height()) {
    if (world.noise) noise_.emplace(*world.noise);
    planes_.reserve(world.planes.size());
    for (std::size_t i = 0; i < world.planes.size(); ++i) {
        // Pointers to these elements go into recognised_, so the vector must not grow past the
        // reserve above. Ids start at 1: world plane 0 becomes id 1.
        planes_.push_back(ArPlane(static_cast<int>(i) + 1, world.planes[i]));
    }
    // The frame keeps the address of the list, so planes recognised later show up in it without
    // another call.
    frame_.planes_ = &recognised_;
    frame_.world_ = &world;
    frame_.Place(DevicePose(), displayWidth_, displayHeight_);
    gCurrent = this;
}

ArSession::~ArSession() {
    stop();
    gCurrent = nullptr;
}

ArStatus ArSession::configure(const ArConfig& config) {
    if (state_ == State::Stopped) return ArStatus::SessionStopped;
    if (ConnectFailure() == ArConnectFailure::ConfigNotSupported) {
        return ArStatus::ConfigurationNotSupported;
    }
    // Takes hold at the next update and leaves planes already recognised in the list.
    config_ = config;
    return ArStatus::Success;
}

ArStatus ArSession::resume() {
    if (state_ == State::Stopped) return ArStatus::SessionStopped;
    // Returning early keeps lastUpdate_, so a repeated resume() does not throw away time since the
    // last update.
    if (state_ == State::Running) return ArStatus::Success;
    if (!ArCameraPermission::isGranted()) return ArStatus::CameraPermissionNotGranted;
    const bool refused =
        resumedOnce_ ? device::Current().state().Read([](const device::DeviceValues& v) {
            return v.arResumeFailure == device::ArResumeFailure::CameraPermissionDenied;
        })
                     : ConnectFailure() == ArConnectFailure::CameraPermissionDenied;
    if (refused) return ArStatus::CameraPermissionNotGranted;
    // Set on success alone, so a refused first attempt is judged by the connect setting again next
    // time.
    resumedOnce_ = true;
    state_ = State::Running;
    // Time spent paused does not count towards recognition.
    lastUpdate_ = engine::Time::timeAsDouble();
    SetTrackingState(ArTrackingState::Tracking);
    return ArStatus::Success;
}

ArStatus ArSession::pause() {
    if (state_ == State::Stopped) return ArStatus::SessionStopped;
    state_ = State::Paused;
    SetTrackingState(ArTrackingState::Paused);
    return ArStatus::Success;
}

void ArSession::stop() {
    state_ = State::Stopped;
    SetTrackingState(ArTrackingState::Stopped);
}

void ArSession::SetTrackingState(ArTrackingState state) {
    frame_.trackingState_ = state;
    for (ArPlane& plane : planes_) plane.trackingState_ = state;
}

// --- Frames ---

ArStatus ArSession::update() {
    if (state_ == State::Stopped) return ArStatus::SessionStopped;
    if (state_ == State::Paused) return ArStatus::SessionPaused;
    const double now = engine::Time::timeAsDouble();
    // If the clock steps back, nothing is counted and the later time is kept: with lastUpdate_ 10
    // and now 9.5, elapsed is 0, and a following 10.2 adds 0.2, not 0.7.
    const double elapsed = std::max(0.0, now - lastUpdate_);
    lastUpdate_ = std::max(lastUpdate_, now);

    const device::TrackingFaultValues faults = Faults();
    const ArPose tracked = faults_.Track(DevicePose(), now, faults);
    frame_.Place(noise_ ? noise_->Next(tracked) : tracked, displayWidth_, displayHeight_);
    frame_.timestamp_ = now;
    frame_.trackingState_ = ArTrackingState::Tracking;
    // The frame is placed first because the view test in Recognise() uses it. A dropped update
    // loses its elapsed time, as lastUpdate_ has already moved on.
    if (!faults_.DropsPlaneUpdate(faults)) {
        for (ArPlane& plane : planes_) plane.SetHeightOffset(TrackingFaults::PlaneOffset(faults));
        Recognise(elapsed);
    }
    return ArStatus::Success;
}

bool ArSession::LooksFor(ArPlaneType type) const {
    switch (config_.planeFindingMode) {
        case ArPlaneFindingMode::Disabled:
            return false;
        case ArPlaneFindingMode::Horizontal:
            return type != ArPlaneType::Vertical;
        case ArPlaneFindingMode::Vertical:
            return type == ArPlaneType::Vertical;
        case ArPlaneFindingMode::HorizontalAndVertical:
            return true;
    }
    return false;
}

void ArSession::Recognise(double seconds) {
    // A little slack, so that 60 frames of 1/60 s make a full second.
    constexpr double kSlack = 1e-6;
    for (ArPlane& plane : planes_) {
        if (plane.recognised_ || !LooksFor(plane.type())) continue;
        if (!frame_.IsInView(plane.centerPose().position, kRecognitionRange)) continue;
        // Time adds up over separate glimpses; looking away does not reset it.
        plane.secondsInView_ += seconds;
        if (plane.secondsInView_ + kSlack >= plane.requiredSeconds_) {
            plane.recognised_ = true;
            recognised_.push_back(&plane);
        }
    }
}

// --- Display ---

ArStatus ArSession::setCameraTextureNameAuto() {
    if (state_ == State::Stopped) return ArStatus::SessionStopped;
    // Names start at 1, so 0 can mean that none is set; a second call keeps the first name.
    if (cameraTexture_ == 0) cameraTexture_ = gNextTexture++;
    return ArStatus::Success;
}

ArStatus ArSession::setDisplayGeometry(int width, int height) {
    if (state_ == State::Stopped) return ArStatus::SessionStopped;
    if (width <= 0 || height <= 0) return ArStatus::Fatal;
    displayWidth_ = width;
    displayHeight_ = height;
    // Places the current pose again, so the frame follows the new size before the next update,
    // even while paused.
    frame_.Place(frame_.cameraPose(), width, height);
    return ArStatus::Success;
}

}  // namespace platform::ar
