#pragma once
// PlaneDetectionController: a plane-detection switch over the PlaneManager on its own node,
// with a one-shot notice when the first plane is tracked. The switch turns the manager on
// or off, shows or hides every tracked plane to match, and names the next press in its
// label. Nothing in the measuring flow uses it; whoever places it sets `onRecognized`.
// Main thread only.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace Halvex {

class PlaneManager;

class PlaneDetectionController : public engine::Component {
public:
    static constexpr const char* kDisableText = "Disable Plane Detection and Hide Existing";
    static constexpr const char* kEnableText = "Enable Plane Detection and Show Existing";

    // Set in the scene; may be absent.
    engine::Ref<engine::Text> m_TogglePlaneDetectionText;
    engine::Text* togglePlaneDetectionText() const { return m_TogglePlaneDetectionText.get(); }
    void setTogglePlaneDetectionText(engine::Text* text) { m_TogglePlaneDetectionText = text; }

    // Called once, the first frame the manager tracks a plane while it is set.
    std::function<void()> onRecognized;
    // The notice has been given.
    bool bNotify = false;

    // When created: finds the PlaneManager on the same node.
    void Awake() override;
    // Every frame, until the notice is given: gives it once the manager tracks a plane
    // and `onRecognized` is set. Does nothing without a manager.
    void Update() override;

    // Bound to the switch's button: flips the manager's enabled state, shows or hides the
    // tracked planes with it, and writes kDisableText (detection now on) or kEnableText
    // (off) into the label when there is one. Needs the manager (asserted).
    void TogglePlaneDetection();
    // Shows or hides every tracked plane's node.
    void SetAllPlanesActive(bool value);

private:
    engine::Ref<PlaneManager> planeManager_;
};

}  // namespace Halvex
