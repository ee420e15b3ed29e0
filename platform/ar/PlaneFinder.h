#pragma once
// PlaneFinder: the planes the simulated AR engine finds in a world's triangles, as a
// phone's engine finds them in the room it films: horizontal and vertical surfaces.
//
// Triangles within kAngleTolerance of facing straight up, straight down or level are
// grouped by their normal and their offset along it (within kOffsetTolerance); a group
// splits into the pieces whose triangles share corners. A piece becomes a plane when its
// outline covers kMinArea and its bounding rectangle is kMinWidth wide both ways. The
// outline is the piece's outer boundary (holes are not kept); a piece whose triangles do
// not meet edge to edge gets its convex outline. Horizontal planes lie exactly level,
// vertical ones exactly upright, at the area-weighted mean offset of their triangles.
//
// The time each needs in view before it is reported follows its kind and size, as in
// the shipped JSON room: vertical and downward-facing planes 3 s; upward-facing ones of
// 4 m² or more 1.5 s, of 0.5 m² or more 1 s, smaller ones 2 s. Planes come largest first.
// Any thread.

#include <vector>

#include "platform/ar/VirtualWorld.h"
#include "platform/ar/WorldMesh.h"

namespace platform::ar {

class PlaneFinder {
public:
    static constexpr float kAngleTolerance = 5.0f;    // degrees
    static constexpr float kOffsetTolerance = 0.02f;  // metres
    static constexpr float kMinArea = 0.05f;          // square metres
    static constexpr float kMinWidth = 0.15f;         // metres

    static std::vector<WorldPlane> Find(const WorldMesh& mesh);
};

}  // namespace platform::ar
