#pragma once
// Protractor: the angle gauge of the level tool. Every frame while it is shown it reads
// the phone's gravity, turns the needle by the phone's rotation about its own normal
// (held between lying on its right and on its left edge) and raises that angle as the
// measuring screen's title, "-90.0°" to "90.0°", with the raw angles in a diagnostic
// line. Main thread.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Halvex {

class Protractor : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Text> label;               // the diagnostic line
    engine::Ref<engine::Node> indicatorTransform;  // the needle

    // The angle as the screen's title, every frame while shown; the measuring screen
    // subscribes when it starts.
    engine::Event<const std::string&> UpdateTitleEvent;

    // Builds the level tool's panel node "LevelPanel" under `parent`, carrying the
    // Protractor with its dial "Dial", needle "Dial/Indicator" and diagnostic line
    // "AngleLabel". It is active; a caller that wants it hidden hides it within the same
    // build, before it wakes.
    static engine::Node* Build(engine::Node* parent);

    // First time active: enables the gyroscope at a 0.1 s interval.
    void Start() override;
    // Every frame while shown: diagnostic line, needle and title from the gravity vector.
    void Update() override;
};

}  // namespace Halvex
