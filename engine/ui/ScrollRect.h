#pragma once
// ScrollRect: scrolls a content node inside a viewport (its own node unless set) by
// drags. On each axis that is enabled and where the content is larger than the
// viewport, the content moves with the pointer but never so far that it uncovers part of
// the viewport; on other axes it stays. The normalised position is 0 at the left and
// bottom end of the content and 1 at the right and top end (0 on an axis where the
// content fits). Positions are compared in world space, so any canvas scale works; the
// content and viewport are not rotated. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class ScrollRect : public Component, public DragHandler {
public:
    // Raised with the normalised position after the content moved.
    Event<Vector2> onValueChanged;

    Node* content() const { return content_.get(); }
    void setContent(Node* content) { content_ = content; }
    // The viewport; its own node when none is set.
    Node* viewport() const;
    void setViewport(Node* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }

    Vector2 normalizedPosition() const;
    // Each coordinate clamped to 0..1; only scrollable axes move.
    void setNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);

    // Moves the content by `screenDelta` (world units), clamped as above. Nothing
    // happens without content, or while inactive or disabled.
    void ScrollBy(Vector2 screenDelta);

    // Called by the EventSystem: scrolls by the drag's delta.
    void OnDrag(const PointerEvent& event) override;

private:
    // Moves the content's world rect by `worldDelta` and reports a change.
    void MoveContent(Vector2 worldDelta);

    Ref<Node> content_;
    Ref<Node> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
};

}  // namespace engine
