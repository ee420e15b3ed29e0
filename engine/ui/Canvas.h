#pragma once
// Canvas: a screen-space overlay on a root UI node. It sizes its node to the screen
// divided by the scale factor (from a CanvasScaler on the same node, else 1), puts it at
// the screen centre and scales it by the factor, so that world positions below it are
// screen pixels: origin bottom-left, y up. It lays out when enabled, in LateUpdate before
// drawing, and whenever LayOut is called (the EventSystem does before each pointer event).
// The node must be a UI node (asserted) and a scene root, or under plain nodes that are
// not moved. Canvases draw by `sortingOrder`, higher on top; a Canvas below another one
// draws as part of it. Main thread only.

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Graphic;

class Canvas : public Component {
public:
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // The factor applied by the last layout.
    float scaleFactor() const { return scaleFactor_; }

    void LayOut();
    // Lays out every canvas of DrawOrder().
    static void LayOutAll();

    // Active, enabled canvases that are not inside another canvas, from the active scene
    // and then from the nodes kept across loads, stably sorted by sortingOrder: the
    // first draws first (lowest).
    static std::vector<Canvas*> DrawOrder();
    // Active, enabled graphics of this canvas in draw order: depth first, a node before
    // its children, earlier siblings first; later ones draw over earlier ones.
    std::vector<Graphic*> Graphics() const;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace engine
