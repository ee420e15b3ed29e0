#pragma once
// Image: a sprite (or, without one, a plain rectangle) in the node's rect, times its
// draw colour. A filled image shows only `fillAmount` of itself, by the fill method; the
// fill changes what is drawn, not what catches pointers. Main thread only.

#include <memory>

#include "engine/core/Node.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float amount);

    // Where the sprite is drawn, in world units (screen pixels under an overlay canvas):
    // the node's world rect, or with preserveAspect the largest rect of the sprite's
    // aspect inside it, placed by the node's pivot.
    Rect DrawnWorldRect() const;
    // The part of `r` (a rect of this node, in any space) where the sprite is drawn: `r`, or
    // with preserveAspect the largest rect of the sprite's aspect inside it, placed by the pivot.
    Rect FitRect(Rect r) const;

private:
    std::shared_ptr<Sprite> sprite_;
    bool preserveAspect_ = false;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
};

}  // namespace engine
