#pragma once
// TextAnchor: which point of a text block sits at its reference point (a UI text's rect,
// a 3D text's origin).

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine
