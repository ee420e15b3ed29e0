#pragma once
// Plane polygons as lists of corners in order, the last joined to the first.

#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

// The shoelace area, in double so that long thin outlines keep their size: positive when
// the corners run anticlockwise, negative when clockwise, 0 for fewer than three.
double SignedArea(const std::vector<Vector2>& polygon);

}  // namespace engine
