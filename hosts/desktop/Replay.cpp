/*
 * Keeps the hold, step and speed state of a playing script, which the keys can change only while
 * playing_ is set.
 */
#include "hosts/desktop/Replay.h"

#include <algorithm>

namespace hosts::desktop {

void Replay::Begin(double speed) {
    playing_ = true;
    held_ = false;
    steps_ = 0;
    SetSpeed(speed);
}

void Replay::End() {
    playing_ = false;
    held_ = false;
    steps_ = 0;
    line_.clear();
}

bool Replay::TakeStep() {
    if (steps_ == 0) return false;
    --steps_;
    return true;
}

void Replay::SetSpeed(double speed) {
    speed_ = std::clamp(speed, kMinSpeed, kMaxSpeed);
}

bool Replay::Handle(const SDL_Event& event) {
    if (!playing_ || event.type != SDL_KEYDOWN || event.key.repeat) return false;
    switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_SPACE:
            held_ = !held_;
            return true;
        case SDL_SCANCODE_PERIOD:
            // The key is taken even while the script runs, when it adds no step.
            if (held_) Step();
            return true;
        case SDL_SCANCODE_EQUALS:
        case SDL_SCANCODE_KP_PLUS:
            // SetSpeed clamps the result, so doubling 600 gives 1000, and halving 0.125 leaves it
            // at 0.125.
            SetSpeed(speed_ * 2);
            return true;
        case SDL_SCANCODE_MINUS:
        case SDL_SCANCODE_KP_MINUS:
            SetSpeed(speed_ / 2);
            return true;
        default:
            return false;
    }
}

}  // namespace hosts::desktop
