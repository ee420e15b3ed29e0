#pragma once
// Pointer handler interfaces. A component that also derives from one of them receives
// that pointer event from the EventSystem when its node is the nearest node, from the
// node under the pointer up to the root, with an enabled handler of that kind; every
// enabled handler of the kind on that node gets the event, in component order.
// Called on the main thread by EventSystem, from the host's input step between frames.

#include "engine/math/Vector2.h"

namespace engine {

// One pointer's event, in screen pixels (origin bottom-left, y up).
struct PointerEvent {
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // movement since the previous event (drags)
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Sent to the handler found from the node that was pressed, wherever the pointer lifts.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// Sent when the pointer lifts over the same click handler that it went down on, and no
// drag handler took the gesture in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
