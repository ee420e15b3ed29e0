/*
 * Declares the state of one tween, shared between the runner's list and the handles given out, and
 * the runner that advances it.
 */
#pragma once
// TweenRunner: owns the running tweens; internal to the engine.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Tween.h"

namespace engine::detail {

enum class TweenProperty { Scale, Position, PositionX, PositionY, LocalPosition, AnchoredPosition };

struct TweenState {
    // Checked for null through get() before each write, since the node can go before the tween
    // ends.
    Ref<Node> node;
    TweenProperty property;
    Vector3 from;
    // A full vector even for one-axis tweens, whose other axes equal those of from.
    Vector3 to;
    float duration = 0;
    float delay = 0;
    // Counts the delay too; the animation starts once it reaches delay.
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    std::function<void()> onComplete;
    std::int64_t madeInFrame = 0;
    bool live = true;
};

class TweenRunner {
public:
    std::shared_ptr<TweenState> Make(Node* node, TweenProperty property, Vector3 to,
                                     float duration);
    void Advance(float deltaTime);
    void KillAll(const Node* node, bool complete);
    void Finish(TweenState& t);
    std::size_t liveCount() const;

    static Vector3 Read(const Node& node, TweenProperty property);
    static void Write(Node& node, TweenProperty property, Vector3 value);

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine::detail
