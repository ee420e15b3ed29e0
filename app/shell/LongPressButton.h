#pragma once
// LongPressButton: sits on a button's node and repeats the button's action while a
// finger holds it. The action runs once when the finger goes down and then on every
// frame once the finger has been down longer than `timeLongPress`, until it lifts.
// Pointer notifications come from the EventSystem, Update from the player loop; all on
// the main thread. A disabled component neither hears the finger nor repeats.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace Halvex {

class LongPressButton : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler {
public:
    // Seconds of holding after which the action repeats.
    float timeLongPress = 0.5f;
    bool isPointerDown = false;
    // Game time when the finger went down.
    float timePointerDown = 0;
    // The action, configured by the scene.
    engine::Event<> MethodCallBack;

    // Marks the button held from now and raises MethodCallBack once.
    void OnPointerDown(const engine::PointerEvent& event) override;
    // Ends the hold.
    void OnPointerUp(const engine::PointerEvent& event) override;
    // Raises MethodCallBack when held for more than timeLongPress.
    void Update() override;
};

}  // namespace Halvex
