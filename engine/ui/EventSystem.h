#pragma once
// EventSystem: routes one pointer (a finger or the mouse) to the UI. Main thread.
//
// Hosts queue their pointer events (QueuePointerDown, QueueDrag, QueuePointerUp); the
// engine delivers them inside the next frame, after that frame's pending Start calls and
// before Update, so a touch never reaches a component whose Start has not run. Pausing
// the app drops what is queued. PointerDown, Drag and PointerUp route one event at once;
// the engine calls them while delivering, and tests of the routing call them directly.
//
// The hit is the top-most raycast target under the point: canvases from the highest
// sortingOrder down, and within a canvas the graphic drawn last first (see
// Canvas::Graphics and Graphic::Raycast). Each event goes to the nearest node, from the
// hit up to the root, that carries an enabled handler of its kind (PointerHandlers.h):
//   down   to the down handlers found from the hit;
//   up     to the up handlers found from the node hit at the down, wherever it lifts;
//   click  when the click handler found at the lift is the one found at the down, and
//          no drag handler took the gesture;
//   drag   to the drag handlers found from the node hit at the down.
// Canvases are laid out for the current screen before each raycast; a raycast visits the
// registered canvases' nodes only. State lives for the process; handlers held across a
// gesture are weak, so a node destroyed meanwhile just gets nothing.

#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Node;
class Text;

class EventSystem {
public:
    // The node of the top-most raycast target at `screenPos`, or null.
    static Node* RaycastTop(Vector2 screenPos);

    // Starts a gesture (ending one still down, without a click). Returns the hit node or
    // null when the point is over no UI.
    static Node* PointerDown(Vector2 screenPos);
    // Moves the pointer by `delta` pixels while it is down; nothing when it is up.
    static void Drag(Vector2 delta);
    // Ends the gesture; nothing when no pointer is down.
    static void PointerUp(Vector2 screenPos);
    static bool pointerIsDown();

    // --- Host side: queued, delivered by the engine inside the next frame ---
    static void QueuePointerDown(Vector2 screenPos);
    static void QueueDrag(Vector2 delta);
    static void QueuePointerUp(Vector2 screenPos);

    // What the latest delivered down or up met, so a host can tell a touch that landed
    // from one that found nothing (or something else) by the time it was delivered.
    struct Delivery {
        long long frame = -1;  // Time::frameCount() at delivery; -1: none yet
        std::string hitPath;   // Node::Path of the top-most target; empty: nothing
    };
    static Delivery lastDown();
    static Delivery lastUp();

    // --- Engine side ---
    // Delivers the queued events in order; called by the engine once a frame.
    static void DeliverQueued();
    // Drops the queued events (the app paused, the engine goes) and the delivery record.
    static void ClearQueue();

    struct VisibleText {
        std::string path;  // Node::Path of the text's node
        std::string text;
    };
    // Every active, enabled Text under a canvas, in draw order (bottom first).
    static std::vector<VisibleText> VisibleTexts();
};

}  // namespace engine
