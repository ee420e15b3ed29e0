#pragma once
// SolidMesh: the triangles of a JSON world's solids and of the planes no solid carries, as
// the camera image draws them and the world export writes them. Texture coordinates are
// metres along each face, so procedural surfaces keep their scale. Each triangle turns
// towards its vertices' normals by the right-hand rule (the solids are closed, so their
// back faces can be culled). Any thread.

#include "platform/ar/VirtualWorld.h"
#include "platform/ar/WorldMesh.h"
#include "platform/ar/WorldSolid.h"

namespace platform::ar {

class SolidMesh {
public:
    static constexpr int kCylinderSides = 48;

    // The solid's surface, appended to `part`.
    static void Solid(const WorldSolid& solid, WorldMeshPart& part);
    // The plane's polygon as a fan, facing along its normal, appended to `part`.
    static void Plane(const WorldPlane& plane, WorldMeshPart& part);
    // Whether a solid's surface holds the plane's centre (a ray from just above it meets one).
    static bool OnASolid(const WorldPlane& plane, const VirtualWorld& world);
};

}  // namespace platform::ar
