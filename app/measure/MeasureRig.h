#pragma once
// BuildMeasureRig: the measuring parts of the AR scene "Main", as they stay in its node
// tree: the AR camera, the reticle, the measurement nodes with their templates, and the
// method selector with its two buttons. Called by the scene builder inside its build
// (scene or template build), so that the parts wake once their fields are wired; the
// builder keeps the returned components to wire the measuring screen and the guidance.
//
// Scene roots made: "ARCamera" (the main Camera, 60° vertical field of view, following
// the AR camera pose), "AimPanel" (AimPanel with the reticle "Aim" and, on a canvas of its
// own, the no-plane message "AimCanvas/Message") and "Nodes" (Nodes, with the segment,
// polygon and circle templates). Under `menu`, a UI node of the measuring screen: the
// node "MeasureMethod" with the buttons "AimMethod" and "PhoneCornerMethod", each bound
// to its handler.

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace Halvex {

class AimPanel;
class MeasureMethod;
class Nodes;

struct MeasureRig {
    engine::Camera* camera = nullptr;
    AimPanel* aimPanel = nullptr;
    Nodes* nodes = nullptr;
    MeasureMethod* measureMethod = nullptr;
};

// `menu` must be a UI node (asserted).
MeasureRig BuildMeasureRig(engine::Node* menu);

}  // namespace Halvex
