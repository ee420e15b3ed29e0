#pragma once
// BuildGuidance: the plane-recognition guidance of the scene "Main": the guidance panel
// "DemonstrationPanel", made the last child of `canvas` so that it is drawn over the
// measuring screen, with its intro card "DemoShow" holding the swaying phone "DemoDevice"
// and the hint "DemoLabel", and the flashlight button "DemoFlashLight" waiting below the
// bottom edge; and a CanvasManager on `canvas` wired to the panel and to `targets`.
// Called by the scene builder inside its build, after the measuring screen and the AR
// session, so that everything wakes once wired. Every target must be given (asserted).

namespace engine {
class Node;
}

namespace Halvex {

class AimPanel;
class CanvasManager;
class DemonstrationPanelBehaviour;
class WorldARController;

// What the guidance drives, as the rest of the scene made it.
struct GuidanceTargets {
    WorldARController* worldARController = nullptr;
    AimPanel* aimPanel = nullptr;       // on the reticle's root node
    engine::Node* menuPanel = nullptr;  // carries the MenuPanel
    engine::Node* levelPanel = nullptr;
    engine::Node* hintPanel = nullptr;
};

struct GuidanceRig {
    CanvasManager* canvasManager = nullptr;
    DemonstrationPanelBehaviour* demonstration = nullptr;
};

// `canvas` must be a UI node.
GuidanceRig BuildGuidance(engine::Node* canvas, const GuidanceTargets& targets);

}  // namespace Halvex
