/*
 * Gives its node the reciprocal of the parent's x and y scale: 0.5 is countered by 2.
 */
#include "app/shell/ScreenCover.h"

#include "engine/core/Node.h"

namespace Halvex {

void ScreenCover::LateUpdate() {
    engine::Node* parent = node()->parent();
    if (!parent) return;
    const engine::Vector3 s = parent->localScale();
    if (s.x == 0 || s.y == 0) return;
    node()->setLocalScale({1 / s.x, 1 / s.y, 1});
}

}  // namespace Halvex
