#pragma once
// DemonstrationPanelBehaviour: the guidance panel of the AR scene while the AR engine
// looks for a plane. When created it shows the bottom banner (if there is one), grows its
// intro node in over a second with the phone, the hint and the flashlight button hidden,
// and turns the reticle off. When the intro is done the phone and the hint show; 8 s later
// the hint asks the user to move slowly and the flashlight button slides in; 180 s after
// that the hint announces the normal mode, the button slides out below the screen, and
// then the app leaves AR mode for the scene "Normal". A recognised plane (MoreHint) turns
// the reticle on and says so; hiding the panel cancels what is still to come.
//
// The scene sets every field; `label` carries the hint's Text. Screen positions are the
// overlay's pixels. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace Halvex {

class AimPanel;

class DemonstrationPanelBehaviour : public engine::Component {
public:
    static constexpr float kIntroSeconds = 1.0f;
    static constexpr float kIntroScale = 0.1f;
    static constexpr float kSlowHintDelay = 8.0f;
    static constexpr float kNormalModeDelay = 180.0f;
    static constexpr float kFlashLightInSeconds = 0.5f;
    static constexpr float kFlashLightOutSeconds = 1.0f;
    // Where the flashlight button rests: above the banner when the network can bring one.
    static constexpr float kFlashLightOnlineY = 330.0f;
    static constexpr float kFlashLightOfflineY = 193.0f;
    // Below the bottom edge.
    static constexpr float kFlashLightOutY = -193.0f;

    // Set in the scene.
    engine::Ref<engine::Node> show;        // the intro node that grows in
    engine::Ref<engine::Node> device;      // the animated phone
    engine::Ref<engine::Node> label;       // the hint text
    engine::Ref<engine::Node> flashLight;  // the flashlight button
    engine::Ref<AimPanel> aimPanel;

    // When created: banner, intro animation, reticle off.
    void Awake() override;
    // Hidden: the banner is hidden and every pending step (MoveSlowHint, GotOnNormalMode)
    // is cancelled.
    void OnDisable() override;

    // Called once a plane is recognised: while the panel is active the reticle starts
    // tracking and the hint says that a plane was found.
    void MoreHint();

private:
    void OnIntroComplete();
    void MoveSlowHint();
    void GotOnNormalMode();
    void SetLabel(const char* text);
};

}  // namespace Halvex
