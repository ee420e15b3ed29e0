#include "app/shell/LongPressButton.h"

#include "engine/core/Time.h"

namespace Halvex {

void LongPressButton::OnPointerDown(const engine::PointerEvent&) {
    isPointerDown = true;
    timePointerDown = engine::Time::time();
    MethodCallBack.Raise();
}

void LongPressButton::OnPointerUp(const engine::PointerEvent&) {
    isPointerDown = false;
}

void LongPressButton::Update() {
    // The press time stays put, so past the threshold the action repeats every frame.
    if (isPointerDown && engine::Time::time() - timePointerDown > timeLongPress) {
        MethodCallBack.Raise();
    }
}

}  // namespace Halvex
