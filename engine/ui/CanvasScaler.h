#pragma once
// CanvasScaler: decides the scale factor of the Canvas on the same node. With constant
// pixel size it is `scaleFactor`; scaling with the screen size it blends the width and
// height ratios of the screen to `referenceResolution` (logarithmically, by
// `matchWidthOrHeight`: 0 width, 1 height), or takes the smaller (expand) or larger
// (shrink) ratio. Changing a setting lays the canvas out again at once. Main thread only.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return mode_; }
    void setUiScaleMode(ScaleMode mode);
    // The factor of constant pixel size.
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void setScreenMatchMode(ScreenMatchMode mode);
    float matchWidthOrHeight() const { return match_; }
    // Clamped to 0..1.
    void setMatchWidthOrHeight(float match);

    // The factor for a screen of `screenSize` pixels; 1 when the settings or the size
    // give none (a zero-sized screen, a zero reference).
    float ScaleFactorFor(Vector2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Relayout();

    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0;
};

}  // namespace engine
