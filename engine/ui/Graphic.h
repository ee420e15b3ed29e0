#pragma once
// Graphic: the base of every drawn UI element (Image, Text). It has a colour, a tint
// that a Selectable targeting it sets, and a raycastTarget flag that decides whether it
// catches pointers. A graphic is drawn and hit only while its component is enabled and
// its node active in hierarchy, under a Canvas. Main thread only.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

    // The colour a Selectable's state applies on top of `color` (white when none does).
    Color tintColor() const { return tint_; }
    void setTintColor(Color tint) { tint_ = tint; }
    // What a renderer draws: colour times tint, the alpha also times the alphas of the
    // CanvasGroups above.
    Color drawColor() const;

    // True when a pointer at `screenPos` lands on this graphic: it is active and enabled,
    // a raycast target, not under a CanvasGroup that lets pointers through, and its world
    // rect (screen pixels) has an area and contains the point, edges included, inside the
    // clip of any RectMask2D above.
    bool Raycast(Vector2 screenPos) const;

protected:
    Graphic() = default;
    explicit Graphic(Color color) : color_(color) {}

private:
    Color color_ = Color::white;
    Color tint_ = Color::white;
    bool raycastTarget_ = true;
};

}  // namespace engine
