/*
 * Turns drags and normalised positions into movements of the content node. Both ways in read the
 * world rects of content and viewport, work out a delta for each axis and hand it to MoveContent,
 * which alone writes the anchored position and raises the event. A delta of zero on both axes ends
 * there, so listeners hear nothing when the content is already at its end.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// How far content [start, start + size) may move along one axis of a viewport
// [viewStart, viewStart + viewSize): the moved content still covers the viewport.
float ClampAxisDelta(float start, float size, float viewStart, float viewSize, float delta) {
    if (size <= viewSize) return 0;
    // Content of size 300 at 0 in a viewport 0..100 may start anywhere from -200 to 0: a delta of
    // -250 comes back as -200, and +50 as 0.
    const float lowest = viewStart + viewSize - size;  // content end at the viewport end
    const float highest = viewStart;                   // content start at the viewport start
    return Mathf::Clamp(start + delta, lowest, highest) - start;
}

float AxisPosition(float start, float size, float viewStart, float viewSize) {
    const float hidden = size - viewSize;
    return hidden > 0 ? (viewStart - start) / hidden : 0.0f;
}

}  // namespace

Node* ScrollRect::viewport() const {
    Node* v = viewport_.get();
    return v ? v : node();
}

Vector2 ScrollRect::normalizedPosition() const {
    Node* c = content_.get();
    if (!c) return {0, 0};
    const Rect cr = c->WorldRect();
    const Rect vr = viewport()->WorldRect();
    return {AxisPosition(cr.x, cr.width, vr.x, vr.width),
            AxisPosition(cr.y, cr.height, vr.y, vr.height)};
}

void ScrollRect::setNormalizedPosition(Vector2 position) {
    Node* c = content_.get();
    if (!c) return;
    const Rect cr = c->WorldRect();
    const Rect vr = viewport()->WorldRect();
    Vector2 delta{0, 0};
    if (horizontal_ && cr.width > vr.width) {
        // This is AxisPosition solved for the start: the new start is the viewport's minus the
        // hidden length times the position, and subtracting the present start leaves the delta.
        delta.x = vr.x - Mathf::Clamp01(position.x) * (cr.width - vr.width) - cr.x;
    }
    if (vertical_ && cr.height > vr.height) {
        delta.y = vr.y - Mathf::Clamp01(position.y) * (cr.height - vr.height) - cr.y;
    }
    MoveContent(delta);
}

void ScrollRect::setHorizontalNormalizedPosition(float x) {
    // The other axis gets its own present position back, so it stays put unless it lies outside
    // 0..1, where the clamp pulls it in.
    setNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::ScrollBy(Vector2 screenDelta) {
    Node* c = content_.get();
    if (!c || !isActiveAndEnabled()) return;
    const Rect cr = c->WorldRect();
    const Rect vr = viewport()->WorldRect();
    Vector2 delta{0, 0};
    if (horizontal_) delta.x = ClampAxisDelta(cr.x, cr.width, vr.x, vr.width, screenDelta.x);
    if (vertical_) delta.y = ClampAxisDelta(cr.y, cr.height, vr.y, vr.height, screenDelta.y);
    MoveContent(delta);
}

void ScrollRect::MoveContent(Vector2 worldDelta) {
    if (worldDelta.x == 0 && worldDelta.y == 0) return;
    // Used without a null check: the callers return early when there is no content.
    Node* c = content_.get();
    Vector3 local{worldDelta.x, worldDelta.y, 0};
    // The anchored position counts in the parent's units, so a parent scaled by 2 turns a world
    // delta of 10 into 5.
    if (Node* parent = c->parent()) local = parent->worldToLocalMatrix().MultiplyVector(local);
    RectData& r = c->rectData();
    r.anchoredPosition = r.anchoredPosition + Vector2{local.x, local.y};
    onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    ScrollBy(event.delta);
}

}  // namespace engine
