#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

Color Graphic::drawColor() const {
    Color c = color_ * tint_;
    c.a *= CanvasGroup::AlphaAt(node());
    return c;
}

bool Graphic::Raycast(Vector2 screenPos) const {
    if (!raycastTarget_ || !isActiveAndEnabled() || !node()->hasRect()) return false;
    if (!CanvasGroup::BlocksRaycastsAt(node())) return false;
    // A rect squeezed to nothing (a panel scaled to zero) covers no point.
    const Rect r = node()->WorldRect();
    if (r.width <= 0 || r.height <= 0 || !r.Contains(screenPos)) return false;
    const std::optional<Rect> clip = RectMask2D::ClipAt(node());
    return !clip || clip->Contains(screenPos);
}

}  // namespace engine
