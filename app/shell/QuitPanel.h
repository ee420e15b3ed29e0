#pragma once
// QuitPanel: the failure screen of the scene "Quit". It shows the message that the AR
// session stored under the string preference "SYSTEM_MESSAGE" before it gave up, and
// leads on to the scene "Normal". Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace Halvex {

class QuitPanel : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Text> infoLabel;

    static constexpr const char* kSystemMessageKey = "SYSTEM_MESSAGE";
    static constexpr const char* kNoMessage = "No error message!";

    // Called by the engine as the scene is built: shows the stored message, or kNoMessage
    // when none is stored. The key is kept.
    void Awake() override;
    // Bound to the OK button: leaves AR mode and loads "Normal" asynchronously.
    void OnOK();
};

}  // namespace Halvex
