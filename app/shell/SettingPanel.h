#pragma once
// SettingPanel: the measuring screen's settings, one switch that turns the first-use hints
// of the seven measure tools on or off together. The tool-menu hint ("TOOLS_HINT_KEY") is
// not touched. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Toggle;
}

namespace Halvex {

class SettingPanel : public engine::Component {
public:
    // Set in the scene; its value change is bound to OnToggleHint.
    engine::Ref<engine::Toggle> showHintToggle;

    // Called by the engine once, when the panel first becomes active: the switch shows on
    // exactly when none of the seven hints has been seen yet. Showing it stores nothing.
    void Awake() override;

    // Bound to the switch: writes 1 (on) or 0 (off) under the seven measure hint keys.
    void OnToggleHint();
    // Bound to the close button: hides the panel.
    void OnClose();
};

}  // namespace Halvex
