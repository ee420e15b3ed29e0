/*
 * Walks from a node up to the root and intersects the world rects of the enabled masks it meets,
 * so each nested mask can only narrow the clip.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

namespace engine {

std::optional<Rect> RectMask2D::ClipAt(const Node* node) {
    std::optional<Rect> clip;
    for (const Node* n = node; n; n = n->parent()) {
        const RectMask2D* mask = n->GetComponent<RectMask2D>();
        if (!mask || !mask->isActiveAndEnabled() || !n->hasRect()) continue;
        const Rect r = n->WorldRect();
        if (!clip) {
            clip = r;
            continue;
        }
        // Spans 0..10 and 15..20 give x = 15 and xMax = 10; the width of -5 is raised to 0.
        const float x = std::max(clip->x, r.x);
        const float y = std::max(clip->y, r.y);
        const float xMax = std::min(clip->xMax(), r.xMax());
        const float yMax = std::min(clip->yMax(), r.yMax());
        clip = Rect{x, y, std::max(0.0f, xMax - x), std::max(0.0f, yMax - y)};
    }
    return clip;
}

}  // namespace engine
