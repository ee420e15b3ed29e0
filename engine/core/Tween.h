#pragma once
// Tweens: scale and position animations of a node over a duration, advanced by the
// engine each frame right after Update, with an OnComplete callback. A tween starts
// from the node's value when it is made and is first advanced in the next frame; it
// dies with its node. Main thread only.

#include <functional>
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Node;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };

namespace detail {
struct TweenState;
}

// A handle to a running tween; harmless to use after the tween has ended.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    // Called once, after the final value has been set.
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Stops the tween where it is; with `complete` it jumps to the end first (and calls
    // OnComplete).
    void Kill(bool complete = false);
    bool active() const;

private:
    std::shared_ptr<detail::TweenState> state_;
};

namespace Tweens {
// The node's local scale to `to`.
Tween Scale(Node* node, Vector3 to, float duration);
// The node's world position to `to` (screen pixels for an overlay-canvas UI node).
Tween Move(Node* node, Vector3 to, float duration);
Tween MoveX(Node* node, float x, float duration);
Tween MoveY(Node* node, float y, float duration);
Tween LocalMove(Node* node, Vector3 to, float duration);
// A UI node's anchored position to `to`.
Tween AnchorPos(Node* node, Vector2 to, float duration);
// Kills every tween of `node`.
void Kill(Node* node, bool complete = false);
}  // namespace Tweens

float Evaluate(Ease ease, float t);

}  // namespace engine
