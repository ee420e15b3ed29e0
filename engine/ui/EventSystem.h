#pragma once
// EventSystem: routes one pointer (a finger or the mouse) to the UI. The host calls
// PointerDown, Drag and PointerUp between frames, on the main thread; the handlers run
// inside those calls.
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
// Canvases are laid out before each raycast. State lives for the process; handlers held
// across a gesture are weak, so a node destroyed meanwhile just gets nothing.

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

    struct VisibleText {
        std::string path;  // Node::Path of the text's node
        std::string text;
    };
    // Every active, enabled Text under a canvas, in draw order (bottom first).
    static std::vector<VisibleText> VisibleTexts();
};

}  // namespace engine
