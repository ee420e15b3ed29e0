#pragma once
// LevelIndicator: the bubble level beside the aiming reticle. Every frame it follows the
// reticle: hidden, with its frame, while the reticle is (no surface under it, or a tool
// that does not aim); on a flat surface a round bubble moved by the phone's attitude in
// both directions, on a tilted or vertical one the other bubble, moved up and down only.
// The bubble is yellow at the centre and fades to white towards the rim, which it never
// leaves. It reads the reticle's node only, through AimPanel's fields. Main thread.

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace Halvex {

class AimPanel;

class LevelIndicator : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<AimPanel> aimPanel;  // its reticle `aim` tells the surface and its tilt
    engine::Ref<engine::Node> ball;  // the bubble, carries an Image
    // [0] the bubble for a horizontal surface, [1] for a tilted or vertical one.
    std::array<std::shared_ptr<engine::Sprite>, 2> ballIcons;
    // How far the bubble may travel from the centre along x and y; set at start-up.
    engine::Vector2 offsetSize;

    // Builds the bubble level "LevelIndicator" under `parent`, a framed square of `side`
    // with the bubble "Ball" at its centre and both bubble pictures. `aimPanel` is left
    // for the caller.
    static engine::Node* Build(engine::Node* parent, float side = 500);

    // First time active: enables the gyroscope at a 0.1 s interval and takes offsetSize
    // as half the node's rect less 15 on each side.
    void Start() override;
    // Every frame: hides the level, or shows and places the bubble for the reticle and
    // the attitude.
    void Update() override;

    // Puts the bubble at (x, y) in units of the travel range, pulled back onto the rim
    // beyond 1, and colours it from yellow (centre) to white (rim).
    void SetPosition(float x, float y);
};

}  // namespace Halvex
