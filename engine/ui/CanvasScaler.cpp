/*
 * Computes a canvas scale factor from the screen size and the chosen mode, and asks the canvas on
 * the same node to lay itself out again after a setter call, an enable or a disable.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Logarithm base 2 computed in double from the float ratio, as the app's math does.
float Log2(float value) {
    return static_cast<float>(std::log(static_cast<double>(value)) / std::log(2.0));
}

}  // namespace

void CanvasScaler::setUiScaleMode(ScaleMode mode) {
    mode_ = mode;
    Relayout();
}

void CanvasScaler::setScaleFactor(float factor) {
    scaleFactor_ = factor;
    Relayout();
}

void CanvasScaler::setReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    Relayout();
}

void CanvasScaler::setScreenMatchMode(ScreenMatchMode mode) {
    matchMode_ = mode;
    Relayout();
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
    match_ = Mathf::Clamp01(match);
    Relayout();
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    float factor = scaleFactor_;
    if (mode_ == ScaleMode::ScaleWithScreenSize) {
        const float rw = screen.x / referenceResolution_.x;
        const float rh = screen.y / referenceResolution_.y;
        switch (matchMode_) {
            case ScreenMatchMode::MatchWidthOrHeight:
                // Blending logarithms treats halving and doubling as equal and opposite: ratios 2
                // and 0.5 at match 0.5 become 1 and -1, blend to 0 and give factor 1, where a
                // plain average would give 1.25.
                factor = Mathf::Pow(2, Mathf::Lerp(Log2(rw), Log2(rh), match_));
                break;
            case ScreenMatchMode::Expand:
                factor = Mathf::Min(rw, rh);
                break;
            case ScreenMatchMode::Shrink:
                factor = Mathf::Max(rw, rh);
                break;
        }
    }
    // A minimised window or an unset reference must not collapse the whole UI.
    return std::isfinite(factor) && factor > 0 ? factor : 1.0f;
}

void CanvasScaler::OnEnable() {
    Relayout();
}

void CanvasScaler::OnDisable() {
    Relayout();
}

void CanvasScaler::Relayout() {
    // A setter may run before the component has a node; the value is then only stored.
    if (!node()) return;
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled()) {
        canvas->LayOut();
    }
}

}  // namespace engine
