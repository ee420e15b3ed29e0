#pragma once
// CanvasManager: sets up the AR scene's panels for the search of a plane and, once the
// first plane is recognised, hands over from the guidance panel to the measuring screen:
// the guidance says so at once, two seconds later it gives way to the reticle and the
// menu, and a second after that the menu offers the Length tool's first-use hint.
// The scene sets every field. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace Halvex {

class WorldARController;

class CanvasManager : public engine::Component {
public:
    static constexpr float kContinueDelay = 2.0f;
    static constexpr float kDefaultHintDelay = 1.0f;

    // Set in the scene.
    engine::Ref<engine::Node> demonstrationPanel;  // carries the DemonstrationPanelBehaviour
    engine::Ref<engine::Node> levelPanel;
    engine::Ref<engine::Node> aimPanel;
    engine::Ref<engine::Node> menuPanel;  // carries the MenuPanel
    engine::Ref<engine::Node> hintPanel;  // held for the scene, not driven here
    engine::Ref<WorldARController> worldARController;

    // When created: the guidance and the reticle shown, the menu and the level tool
    // hidden, and RecogizedPlaneDelegate attached to the controller's event.
    void Awake() override;

private:
    // Run by the first plane event only: detaches itself, lets the guidance announce the
    // plane and schedules Continue.
    void RecogizedPlaneDelegate();
    // The guidance hidden, the reticle and the menu shown, the banner hidden.
    void Continue();
    void ShowDefaultHint();

    engine::EventSubscription planeSubscription_;  // gone with this or the controller
};

}  // namespace Halvex
