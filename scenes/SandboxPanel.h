#pragma once
// SandboxPanel: the developer's sandbox scene, a small screen for trying the engine and
// the scenario runner: a tap counter, a cover panel that blocks taps, and a status line
// that a scheduled call fills one second after start.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace scenes {

class SandboxPanel : public engine::Component {
public:
    engine::Ref<engine::Text> counter;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Node> cover;

    void Start() override;
    // Bound to the buttons.
    void OnTap();
    void OnShowCover();
    void OnCloseCover();

private:
    void ShowReady();
    int taps_ = 0;
};

}  // namespace scenes
