/*
 * Fits a sprite into its node's rect without distorting it, and keeps the fill amount in range.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace engine {

void Image::setFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

Rect Image::DrawnWorldRect() const {
    return FitRect(node()->WorldRect());
}

Rect Image::FitRect(Rect r) const {
    if (!preserveAspect_ || !sprite_ || sprite_->width() <= 0 || sprite_->height() <= 0 ||
        r.width <= 0 || r.height <= 0) {
        return r;
    }
    const float spriteAspect =
        static_cast<float>(sprite_->width()) / static_cast<float>(sprite_->height());
    const float rectAspect = r.width / r.height;
    const Vector2 pivot = node()->rectData().pivot;
    // The sprite is relatively wider than the rect, so the width is kept and the height shrinks. A
    // 200 by 100 sprite in a 100 by 100 rect gets height 50, and pivot.y 0.5 moves it up by 25.
    if (spriteAspect > rectAspect) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

}  // namespace engine
