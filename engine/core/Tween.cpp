/*
 * Animates node properties from the value read at creation to a target value. The Tweens functions
 * create a shared TweenState in the engine's runner, and the returned handle edits that same
 * state, which is why ease, delay and callback can be chained on afterwards. Advance adds the
 * elapsed time, eases the fraction and writes the blend; Finish writes the exact end value and
 * then runs the callback. Ending a tween only clears its live flag, and Advance drops dead entries
 * after its loop.
 */
#include "engine/core/Tween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/core/TweenRunner.h"

namespace engine {

using detail::TweenProperty;
using detail::TweenRunner;
using detail::TweenState;

// Maps a time fraction to a blend factor, with 0 giving 0 and 1 giving 1 for each ease. At t =
// 0.5, OutQuad gives 0.75 and OutCubic 0.875.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2 * t * t;
            // Both halves meet at 0.5: 2 * 0.25 on the left, -1 + 3 * 0.5 on the right.
            return -1 + (4 - 2 * t) * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::OutBack: {
            // Sets how far the curve overshoots. At t = 0.5, u is -0.5 and the result is about
            // 1.088, past the target before it settles back to 1.
            const float s = 1.70158f;
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
    }
    return t;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // A default-made handle has no state, so the setters do nothing on it. A second call replaces
    // the earlier callback.
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (state_) state_->delay = std::max(seconds, 0.0f);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!state_ || !state_->live) return;
    if (complete) {
        Engine::Get().tweens().Finish(*state_);
    } else {
        // No value is written and no callback runs; the entry stays in the runner's list until the
        // next Advance.
        state_->live = false;
    }
}

bool Tween::active() const {
    return state_ && state_->live;
}

namespace Tweens {
namespace {
Tween Make(Node* node, TweenProperty property, Vector3 to, float duration) {
    return Tween(Engine::Get().tweens().Make(node, property, to, duration));
}
}  // namespace

Tween Scale(Node* node, Vector3 to, float duration) {
    return Make(node, TweenProperty::Scale, to, duration);
}
Tween Move(Node* node, Vector3 to, float duration) {
    return Make(node, TweenProperty::Position, to, duration);
}
Tween MoveX(Node* node, float x, float duration) {
    // The zeros are placeholders: TweenRunner::Make fills the other axes from the node's current
    // position.
    return Make(node, TweenProperty::PositionX, {x, 0, 0}, duration);
}
Tween MoveY(Node* node, float y, float duration) {
    return Make(node, TweenProperty::PositionY, {0, y, 0}, duration);
}
Tween LocalMove(Node* node, Vector3 to, float duration) {
    return Make(node, TweenProperty::LocalPosition, to, duration);
}
Tween AnchorPos(Node* node, Vector2 to, float duration) {
    return Make(node, TweenProperty::AnchoredPosition, {to.x, to.y, 0}, duration);
}
void Kill(Node* node, bool complete) {
    Engine::Get().tweens().KillAll(node, complete);
}
}  // namespace Tweens

namespace detail {

Vector3 TweenRunner::Read(const Node& node, TweenProperty property) {
    switch (property) {
        case TweenProperty::Scale:
            return node.localScale();
        case TweenProperty::Position:
        case TweenProperty::PositionX:
        case TweenProperty::PositionY:
            return node.position();
        case TweenProperty::LocalPosition:
            return node.localPosition();
        case TweenProperty::AnchoredPosition: {
            Vector2 a = node.rectData().anchoredPosition;
            return {a.x, a.y, 0};
        }
    }
    return {};
}

void TweenRunner::Write(Node& node, TweenProperty property, Vector3 value) {
    switch (property) {
        case TweenProperty::Scale:
            node.setLocalScale(value);
            break;
        case TweenProperty::Position:
            node.setPosition(value);
            break;
        case TweenProperty::PositionX: {
            // Takes the other axes from the node as it is now, so a MoveX and a MoveY can run on
            // one node together without undoing each other.
            Vector3 p = node.position();
            node.setPosition({value.x, p.y, p.z});
            break;
        }
        case TweenProperty::PositionY: {
            Vector3 p = node.position();
            node.setPosition({p.x, value.y, p.z});
            break;
        }
        case TweenProperty::LocalPosition:
            node.setLocalPosition(value);
            break;
        case TweenProperty::AnchoredPosition:
            node.rectData().anchoredPosition = {value.x, value.y};
            break;
    }
}

std::shared_ptr<TweenState> TweenRunner::Make(Node* node, TweenProperty property, Vector3 to,
                                              float duration) {
    auto t = std::make_shared<TweenState>();
    t->node = node;
    t->property = property;
    // The node is dereferenced here, so it must not be null.
    t->from = Read(*node, property);
    t->to = to;
    // A node at (3, 5, 0) moved to x = 10 gets the target (10, 5, 0).
    if (property == TweenProperty::PositionX) t->to = {to.x, t->from.y, t->from.z};
    if (property == TweenProperty::PositionY) t->to = {t->from.x, to.y, t->from.z};
    t->duration = std::max(duration, 0.0f);
    t->madeInFrame = Time::frameCount();
    tweens_.push_back(t);
    return t;
}

void TweenRunner::Finish(TweenState& t) {
    // Cleared before the callback runs, so a callback that kills this node's tweens cannot finish
    // this one again.
    t.live = false;
    // The node may already be gone when a tween is killed with complete; the write is then skipped
    // but the callback still runs.
    if (Node* n = t.node.get()) Write(*n, t.property, t.to);
    if (t.onComplete) {
        // Moved out of the state so the callback and its captures are released after the call,
        // even if a handle keeps the state alive.
        auto done = std::move(t.onComplete);
        Guard(done);
    }
}

void TweenRunner::Advance(float deltaTime) {
    const std::int64_t frame = Time::frameCount();
    // Fixed before the loop, so tweens added by completion callbacks are left for a later frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenState> t = tweens_[i];
        if (!t->live || t->madeInFrame >= frame) continue;
        Node* n = t->node.get();
        if (!n) {
            // A tween whose node is gone ends without calling onComplete.
            t->live = false;
            continue;
        }
        t->elapsed += deltaTime;
        float run = t->elapsed - t->delay;
        if (run < 0) continue;
        // With a zero duration this holds as soon as the delay is over, so the division below
        // never sees zero.
        if (run >= t->duration) {
            Finish(*t);
            continue;
        }
        float k = Evaluate(t->ease, run / t->duration);
        // Unclamped because OutBack exceeds 1. With delay 0.5, duration 2 and elapsed 1.5, run is
        // 1, the fraction 0.5 and OutQuad gives 0.75: from 0 to 100 writes 75.
        Write(*n, t->property, Vector3::LerpUnclamped(t->from, t->to, k));
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return !t->live; });
}

// Only marks entries and never erases them, so a callback running inside Advance can call it
// without shifting that loop's indices.
void TweenRunner::KillAll(const Node* node, bool complete) {
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenState> t = tweens_[i];
        if (!t->live || t->node.get() != node) continue;
        if (complete) {
            Finish(*t);
        } else {
            t->live = false;
        }
    }
}

std::size_t TweenRunner::liveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->live; }));
}

}  // namespace detail
}  // namespace engine
