#pragma once
// PhoneControls: the keyboard and mouse as the phone in the user's hands. The right mouse
// button held turns the phone (look), W/A/S/D walk it level with the floor, Q/E lower and
// raise it, Shift walks five times faster, the arrow keys pitch and roll it; the left
// button is a finger on the phone screen (given to the AppHost, so what the phone shows
// over the app takes it first), Esc the Android back key. While the app is paused (H) it
// takes neither finger nor back key, and nothing is recorded for them. Main thread: the
// simulator hands it the window's events between frames and calls Apply before each frame;
// the AppHost outlives it.

#include <SDL2/SDL.h>

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "hosts/desktop/PhoneView.h"

namespace hosts {
class AppHost;
}

namespace hosts::desktop {

class SessionRecorder;

// Where the phone is held: as a script's `pose` gives it.
struct PhonePose {
    engine::Vector3 position;
    float pitch = 0;  // degrees
    float yaw = 0;
    float roll = 0;
};

class PhoneControls {
public:
    static constexpr float kWalkMetresPerSecond = 1.0f;  // the walk's speed at first
    static constexpr float kMinWalk = 0.05f, kMaxWalk = 5.0f;
    static constexpr float kFastFactor = 5.0f;
    static constexpr float kLookDegreesPerPixel = 0.2f;  // the look's speed at first
    static constexpr float kMinLook = 0.02f, kMaxLook = 1.0f;
    static constexpr float kTiltDegreesPerSecond = 45.0f;
    static constexpr float kMaxPitch = 89.0f;
    static constexpr SDL_Scancode kScreenshotKey = SDL_SCANCODE_F12;
    static constexpr SDL_Scancode kHomeKey = SDL_SCANCODE_H;
    static constexpr SDL_Scancode kPlanesKey = SDL_SCANCODE_P;

    // The controls as the side panel and the README list them.
    struct Binding {
        const char* keys;
        const char* action;
    };
    static constexpr Binding kBindings[] = {
        {"right mouse button + move", "look around (turn the phone)"},
        {"W / A / S / D", "walk forward, left, back, right (1 m/s)"},
        {"Q / E", "lower / raise the phone"},
        {"Shift", "five times faster"},
        {"Up / Down", "pitch the phone (tilt its top away / towards you)"},
        {"Left / Right", "roll the phone"},
        {"left mouse button",
         "finger on the phone screen: tap, hold, drag (the web page scrolls; an ad's X closes it)"},
        {"Esc", "Android back key"},
        {"H", "home button: pause the app, again to resume"},
        {"F12", "screenshot of the phone screen at its resolution (PNG)"},
        {"Shift + F12", "screenshot of the whole window (PNG)"},
        {"P", "show / hide the recognised planes and the aim's hit point (not the app's)"},
        {"1 ... 9", "go to saved viewpoint 1 ... 9"},
        {"Ctrl + 1 ... 9", "save the phone's pose as viewpoint 1 ... 9"},
    };

    explicit PhoneControls(AppHost& host) : host_(host) {}

    // What the user asked of the simulator itself, collected since the last TakeRequests.
    struct Requests {
        bool screenshot = false;        // the phone screen
        bool windowScreenshot = false;  // the whole window, side panel and all
        bool togglePause = false;
        bool togglePlanes = false;
        int saveViewpoint = 0;    // Ctrl + 1 … 9: keep the pose as that viewpoint
        int recallViewpoint = 0;  // 1 … 9: go back to it
    };

    // One window event that the side panel did not take. Finger events go to the host and
    // the back key to the engine, delivered inside the next frame; `view` places the phone
    // screen.
    void Handle(const SDL_Event& event, const PhoneView& view);
    // Once a frame, before the app's frame: moves and turns the phone by what is held.
    // A pose set meanwhile by someone else (a script, the panel) is taken over first.
    void Apply(float seconds);
    Requests TakeRequests();
    // Lets go of every key, button and the finger (the window lost focus, a script starts).
    void ReleaseAll();
    // The finger that is down lifts where it is.
    void LiftFinger();

    bool fingerDown() const { return fingerDown_; }

    // Puts the phone exactly at `pose`, as a script's `pose` line does (and records that
    // line); the keys and the mouse go on from there.
    void Place(const PhonePose& pose);
    // The pose as held now (a pose set by someone else is taken over first).
    PhonePose pose();

    float walkSpeed() const { return walkSpeed_; }
    void SetWalkSpeed(float metresPerSecond);
    float lookSpeed() const { return lookSpeed_; }
    void SetLookSpeed(float degreesPerPixel);
    // Tells `recorder` (while it records) each finger, back key and pose given to the app.
    void SetRecorder(SessionRecorder* recorder) { recorder_ = recorder; }

private:
    enum Held {
        Forward,
        Back,
        Left,
        Right,
        Down,
        Up,
        Fast,
        PitchUp,
        PitchDown,
        RollLeft,
        RollRight,
        kHeldCount
    };

    void Key(const SDL_KeyboardEvent& key, bool down);
    void Button(const SDL_MouseButtonEvent& button, bool down, const PhoneView& view);
    void Motion(const SDL_MouseMotionEvent& motion, const PhoneView& view);
    void TakeOver(const engine::Vector3& position, const engine::Quaternion& rotation);
    // Takes over a pose that someone else set since.
    void Follow();

    AppHost& host_;
    std::array<bool, kHeldCount> held_{};
    bool looking_ = false;
    float lookX_ = 0;  // mouse travel since the last Apply, while looking
    float lookY_ = 0;
    bool fingerDown_ = false;
    engine::Vector2 fingerAt_;
    Requests requests_;
    SessionRecorder* recorder_ = nullptr;

    float walkSpeed_ = kWalkMetresPerSecond;
    float lookSpeed_ = kLookDegreesPerPixel;

    bool placed_ = false;  // yaw/pitch/roll hold the phone's pose as last set here
    engine::Vector3 position_;
    engine::Quaternion rotation_;
    float yaw_ = 0;
    float pitch_ = 0;
    float roll_ = 0;
};

}  // namespace hosts::desktop
