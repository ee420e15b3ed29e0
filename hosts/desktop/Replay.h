#pragma once
// Replay: how a script plays in the window: running or held, single frames stepped while
// held, and the speed against real time. Keys while a script plays: Space holds and goes
// on, "." steps one frame, "+" and "-" double and halve the speed. Main thread.

#include <SDL.h>

#include <string>

namespace hosts::desktop {

class Replay {
public:
    static constexpr double kMinSpeed = 0.125;
    static constexpr double kMaxSpeed = 1000;

    // The keys, as the side panel and the README list them.
    struct Binding {
        const char* keys;
        const char* action;
    };
    static constexpr Binding kBindings[] = {
        {"Space", "while a script plays: hold it / go on"},
        {".", "while a script is held: one frame further"},
        {"+ / -", "while a script plays: twice / half as fast"},
    };

    void Begin(double speed);
    void End();
    bool playing() const { return playing_; }

    bool held() const { return held_; }
    void SetHeld(bool held) { held_ = held; }
    // One more frame while held.
    void Step() { ++steps_; }
    // Takes one stepped frame, if any is asked for.
    bool TakeStep();

    double speed() const { return speed_; }
    void SetSpeed(double speed);

    // The replay keys while playing; true when `event` was one (the caller stops there,
    // so that keys pressed in a row take effect one at a time).
    bool Handle(const SDL_Event& event);

    // The script line being played, for the panel.
    const std::string& line() const { return line_; }
    void SetLine(std::string line) { line_ = std::move(line); }

    // Window frames drawn while held, the app standing still.
    long long heldFrames() const { return heldFrames_; }
    void CountHeldFrame() { ++heldFrames_; }

private:
    bool playing_ = false;
    bool held_ = false;
    int steps_ = 0;
    double speed_ = 1;
    std::string line_;
    long long heldFrames_ = 0;
};

}  // namespace hosts::desktop
