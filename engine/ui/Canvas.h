#pragma once
// Canvas: a screen-space overlay on a root UI node. It sizes its node to the screen
// divided by the scale factor (from a CanvasScaler on the same node, else 1), puts it at
// the screen centre and scales it by the factor, so that world positions below it are
// screen pixels: origin bottom-left, y up. It lays out when enabled, when its scaler's
// settings change, and in LateUpdate before drawing and before each raycast (LayOutAll)
// when the screen's size changed. The node must be a UI node (asserted) and a scene
// root, or under plain nodes that are not moved. Canvases draw by `sortingOrder`, higher
// on top; a Canvas below another one draws as part of it. Main thread only.
//
// Enabled canvases are registered, so finding them never walks the scene: DrawOrder is
// kept between calls and made again only after a canvas came, went or changed its order,
// or a node moved, appeared or disappeared.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;

class Canvas : public Component {
public:
    ~Canvas() override;

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    // The factor applied by the last layout.
    float scaleFactor() const { return scaleFactor_; }

    // Lays the canvas out now.
    void LayOut();
    // Lays out every canvas of DrawOrder() whose screen size changed since its last layout.
    static void LayOutAll();

    // Active, enabled canvases that are not inside another canvas, from the active scene
    // and then from the nodes kept across loads, stably sorted by sortingOrder: the
    // first draws first (lowest). The list stays valid until canvases or nodes change.
    static const std::vector<Canvas*>& DrawOrder();
    // Active, enabled graphics of this canvas in draw order: depth first, a node before
    // its children, earlier siblings first; later ones draw over earlier ones.
    std::vector<Graphic*> Graphics() const;
    // The graphic drawn last that a pointer at `screenPos` lands on (Graphic::Raycast),
    // or null. Visits only this canvas's nodes and allocates nothing.
    Graphic* RaycastTop(Vector2 screenPos) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Unregister();

    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
    Vector2 laidOutFor_{-1, -1};  // the screen size of the last layout
    bool registered_ = false;
};

}  // namespace engine
