/*
 * Turns window events into touches, back key presses and a moving camera pose. Finger and back key
 * go to the host as their events arrive, while movement keys and mouse travel only change state
 * that Apply turns into one pose per frame. The pose is kept twice, as angles to steer by and as
 * the rotation last seen on the device; Follow compares the latter with the device and adopts a
 * pose set elsewhere before anything builds on it.
 */
#include "hosts/desktop/PhoneControls.h"

#include <algorithm>

#include "hosts/common/AppHost.h"
#include "hosts/desktop/SessionRecorder.h"
#include "platform/device/DeviceState.h"

namespace hosts::desktop {

namespace {

// Euler angles read back as [0, 360); the controls keep them about zero.
float Signed(float degrees) {
    // Expects [0, 360): 350 becomes -10, while 180 stays 180. Without this a slight upward tilt
    // would read as 350 and be clamped to the maximum pitch.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// Compares exactly, without a tolerance: the slightest difference counts as a pose set by someone
// else.
bool SamePose(const engine::Vector3& p, const engine::Quaternion& q, const engine::Vector3& p2,
              const engine::Quaternion& q2) {
    return p.x == p2.x && p.y == p2.y && p.z == p2.z && q.x == q2.x && q.y == q2.y && q.z == q2.z &&
           q.w == q2.w;
}

}  // namespace

void PhoneControls::Handle(const SDL_Event& event, const PhoneView& view) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(event.key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            Button(event.button, event.type == SDL_MOUSEBUTTONDOWN, view);
            break;
        case SDL_MOUSEMOTION:
            Motion(event.motion, view);
            break;
        case SDL_WINDOWEVENT:
            // Releases may go to another window once the focus is gone, so nothing may stay held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            break;
        default:
            break;
    }
}

void PhoneControls::Key(const SDL_KeyboardEvent& key, bool down) {
    static constexpr std::pair<SDL_Scancode, Held> kMap[] = {
        {SDL_SCANCODE_W, Forward},     {SDL_SCANCODE_S, Back},
        {SDL_SCANCODE_A, Left},        {SDL_SCANCODE_D, Right},
        {SDL_SCANCODE_Q, Down},        {SDL_SCANCODE_E, Up},
        {SDL_SCANCODE_LSHIFT, Fast},   {SDL_SCANCODE_RSHIFT, Fast},
        {SDL_SCANCODE_UP, PitchUp},    {SDL_SCANCODE_DOWN, PitchDown},
        {SDL_SCANCODE_LEFT, RollLeft}, {SDL_SCANCODE_RIGHT, RollRight},
    };
    const SDL_Scancode code = key.keysym.scancode;
    for (const auto& [scancode, what] : kMap) {
        if (scancode == code) held_[what] = down;
    }
    // Auto-repeat ends here, so holding H asks for one pause toggle and not a stream of them.
    if (key.repeat) return;
    if (code == SDL_SCANCODE_ESCAPE) {
        // Down and up may both land before the next frame; the engine applies them in order.
        // An app in the background takes no key; letting go is always passed on.
        if (down && !host_.paused()) {
            host_.BackKeyDown();
            if (recorder_) recorder_->Back();
        } else if (!down) {
            host_.BackKeyUp();
        }
    } else if (down && code == kScreenshotKey) {
        (key.keysym.mod & KMOD_SHIFT ? requests_.windowScreenshot : requests_.screenshot) = true;
    } else if (down && code == kHomeKey) {
        // The app leaves the screen with no finger on it: the finger lifts in this frame,
        // before the pause that follows the frame.
        if (!host_.paused()) LiftFinger();
        requests_.togglePause = true;
    } else if (down && code == kPlanesKey) {
        requests_.togglePlanes = true;
    } else if (down && code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        // The digit scancodes 1 to 9 are consecutive, so the 3 key gives 1 + 2 = 3. A request of 0
        // means none, which is why the number starts at 1.
        const int n = 1 + (code - SDL_SCANCODE_1);
        if (key.keysym.mod & KMOD_CTRL) {
            requests_.saveViewpoint = n;
        } else {
            requests_.recallViewpoint = n;
        }
    }
}

void PhoneControls::Button(const SDL_MouseButtonEvent& button, bool down, const PhoneView& view) {
    const float x = static_cast<float>(button.x);
    const float y = static_cast<float>(button.y);
    if (button.button == SDL_BUTTON_RIGHT) {
        looking_ = down;
        return;
    }
    if (button.button != SDL_BUTTON_LEFT) return;
    // An app in the background takes no touch.
    if (down && !fingerDown_ && !host_.paused() && view.Contains(x, y)) {
        fingerDown_ = true;
        fingerAt_ = view.ToScreen(x, y);
        host_.PointerDown(fingerAt_);
        if (recorder_) recorder_->FingerDown(fingerAt_);
    } else if (!down && fingerDown_) {
        // The finger lifts where it is, even off the glass.
        fingerDown_ = false;
        const engine::Vector2 at = view.ToScreen(x, y);
        host_.PointerUp(at);
        if (recorder_) recorder_->FingerUp(at);
    }
}

void PhoneControls::Motion(const SDL_MouseMotionEvent& motion, const PhoneView& view) {
    if (looking_) {
        lookX_ += static_cast<float>(motion.xrel);
        lookY_ += static_cast<float>(motion.yrel);
    }
    if (fingerDown_) {
        const engine::Vector2 at =
            view.ToScreen(static_cast<float>(motion.x), static_cast<float>(motion.y));
        // The drag is the step since the last finger position, in phone pixels with y up: at scale
        // 0.5, moving the mouse 10 pixels down gives (0, -20).
        const engine::Vector2 delta{at.x - fingerAt_.x, at.y - fingerAt_.y};
        host_.PointerDrag(delta);
        if (recorder_) recorder_->Drag(delta);
        fingerAt_ = at;
    }
}

// Keeps the given rotation as it is instead of rebuilding it from the angles, so that the next
// Follow finds it equal to the device's. The pitch clamp touches only the angle kept for steering;
// the device's pose stays unchanged until the next Apply that moves.
void PhoneControls::TakeOver(const engine::Vector3& position, const engine::Quaternion& rotation) {
    const engine::Vector3 euler = rotation.eulerAngles();
    pitch_ = std::clamp(Signed(euler.x), -kMaxPitch, kMaxPitch);
    yaw_ = Signed(euler.y);
    roll_ = Signed(euler.z);
    position_ = position;
    rotation_ = rotation;
    placed_ = true;
}

void PhoneControls::Follow() {
    const auto [position, rotation] =
        host_.device().Read([](const platform::device::DeviceValues& v) {
            return std::pair{v.cameraPosition, v.cameraRotation};
        });
    if (!placed_ || !SamePose(position, rotation, position_, rotation_))
        TakeOver(position, rotation);
}

void PhoneControls::Place(const PhonePose& pose) {
    position_ = pose.position;
    pitch_ = pose.pitch;
    yaw_ = pose.yaw;
    roll_ = pose.roll;
    rotation_ = engine::Quaternion::Euler(pitch_, yaw_, roll_);
    host_.SetCameraPose(position_, rotation_);
    // Read back: the device may keep the pose in its own form.
    placed_ = false;
    Follow();
    // The angles go back to those asked for, because the way through the quaternion can change
    // them: a yaw of 270 returns as -90.
    pitch_ = pose.pitch;
    yaw_ = pose.yaw;
    roll_ = pose.roll;
    if (recorder_) recorder_->Pose(pose.position, pose.pitch, pose.yaw, pose.roll);
}

PhonePose PhoneControls::pose() {
    Follow();
    return {position_, pitch_, yaw_, roll_};
}

void PhoneControls::SetWalkSpeed(float metresPerSecond) {
    walkSpeed_ = std::clamp(metresPerSecond, kMinWalk, kMaxWalk);
}

void PhoneControls::SetLookSpeed(float degreesPerPixel) {
    lookSpeed_ = std::clamp(degreesPerPixel, kMinLook, kMaxLook);
}

void PhoneControls::Apply(float seconds) {
    Follow();

    auto axis = [&](Held plus, Held minus) {
        // Opposite keys held together cancel out: 1 - 1 = 0.
        return (held_[plus] ? 1.0f : 0.0f) - (held_[minus] ? 1.0f : 0.0f);
    };
    const float forward = axis(Forward, Back);
    const float right = axis(Right, Left);
    const float up = axis(Up, Down);
    // Positive pitch is downward, which matches mouse travel, where y also grows downward.
    const float pitch = axis(PitchDown, PitchUp);
    const float roll = axis(RollLeft, RollRight);
    const bool moved = forward != 0 || right != 0 || up != 0 || pitch != 0 || roll != 0 ||
                       lookX_ != 0 || lookY_ != 0;
    // Without input the device's pose is neither written nor recorded. Shift alone does not count
    // as movement.
    if (!moved) return;

    // Mouse travel is a distance and is not scaled by time: 100 pixels at 0.2 turn 20 degrees at
    // any frame rate. The arrow keys are a rate: half a second at 45 degrees per second tilts
    // 22.5.
    yaw_ += lookX_ * lookSpeed_;
    pitch_ = std::clamp(pitch_ + lookY_ * lookSpeed_ + pitch * kTiltDegreesPerSecond * seconds,
                        -kMaxPitch, kMaxPitch);
    roll_ += roll * kTiltDegreesPerSecond * seconds;
    // The travel is used up here; left in place it would turn the phone again next frame.
    lookX_ = lookY_ = 0;

    // Walking keeps the phone's height: the heading alone decides forward and right.
    const engine::Quaternion heading = engine::Quaternion::Euler(0, yaw_, 0);
    // W with Shift at 1 m/s for 0.1 seconds gives 1 * 5 * 0.1 = 0.5 metres.
    const float speed = walkSpeed_ * (held_[Fast] ? kFastFactor : 1.0f) * seconds;
    position_ = position_ + (heading * engine::Vector3::forward) * (forward * speed) +
                (heading * engine::Vector3::right) * (right * speed) +
                engine::Vector3::up * (up * speed);
    rotation_ = engine::Quaternion::Euler(pitch_, yaw_, roll_);
    host_.SetCameraPose(position_, rotation_);
    if (recorder_) recorder_->Pose(position_, pitch_, yaw_, roll_);
}

PhoneControls::Requests PhoneControls::TakeRequests() {
    Requests r = requests_;
    // Cleared on reading, so each request is handed out once.
    requests_ = {};
    return r;
}

void PhoneControls::ReleaseAll() {
    held_.fill(false);
    looking_ = false;
    // Travel not yet applied is dropped, or the phone would still turn after the release.
    lookX_ = lookY_ = 0;
    LiftFinger();
    host_.BackKeyUp();
}

// Lifts at the last known finger position, as there is no mouse event to take one from. With
// fingerDown_ cleared, the real button release that follows is ignored and the host gets no second
// lift.
void PhoneControls::LiftFinger() {
    if (!fingerDown_) return;
    fingerDown_ = false;
    host_.PointerUp(fingerAt_);
    if (recorder_) recorder_->FingerUp(fingerAt_);
}

}  // namespace hosts::desktop
