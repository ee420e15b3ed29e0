#pragma once
// PrivacyPanel: the consent overlay. It covers the screen that holds it until the user has
// agreed once, which the integer preference "SHOW_PRIVACY" remembers (1 or absent: still to
// ask; 0: agreed). Its two description pages show the privacy policy and the user agreement.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Halvex {

class PrivacyPanel : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Node> privacyDescPanel;
    engine::Ref<engine::Node> userAgreeDescPanel;

    static constexpr const char* kShowPrivacyKey = "SHOW_PRIVACY";

    // Called by the engine as the scene is built: hides both pages, and the overlay
    // itself once the user has agreed.
    void Awake() override;

    // Bound to the overlay's buttons.
    // Stores the consent and hides the overlay.
    void OnAgreeButton();
    // Stores that consent is still to be asked and quits the app.
    void OnDisagreeButton();
    void OnShowPrivacyPolicyButton();
    void OnShowUserAgreeButton();
    // Hides `desc`; each page's back button passes its own page.
    void OnBackDesc(engine::Node* desc);
};

}  // namespace Halvex
