/*
 * Aborts the process at the first broken rule, so a fuzz run stops on the input that caused it.
 * CheckMeshWorld goes through parts, materials, textures and planes, then casts one ray from the
 * phone's start pose.
 */
#pragma once
// What every world made from a 3D file keeps, whatever bytes it came from: the rules the
// AR stand-in, the hit tests and the camera image rely on.

#include <cmath>
#include <cstdlib>

#include "platform/ar/MeshBvh.h"
#include "platform/ar/VirtualWorld.h"

namespace fuzzing {

// Unlike assert, this still checks when NDEBUG is defined.
inline void Require(bool ok) {
    if (!ok) std::abort();
}

inline bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline void CheckMeshWorld(const platform::ar::VirtualWorld& world) {
    Require(world.mesh && world.meshBvh);
    Require(Finite(world.phoneStart.position));
    const auto& mesh = *world.mesh;
    Require(mesh.TriangleCount() > 0);
    for (const auto& part : mesh.parts) {
        Require(part.material >= 0 &&
                static_cast<std::size_t>(part.material) < mesh.materials.size());
        Require(part.indices.size() % 3 == 0);
        for (const std::uint32_t i : part.indices) Require(i < part.vertices.size());
        for (const auto& v : part.vertices) {
            Require(Finite(v.position));
            // A NaN normal fails too, since comparing NaN is false.
            Require(std::fabs(v.normal.magnitude() - 1.0f) < 1e-3f);
        }
    }
    for (const auto& m : mesh.materials) {
        // Compared as int so that a negative index passes: with no textures, -1 is accepted and 0
        // aborts.
        Require(m.texture < static_cast<int>(mesh.textures.size()));
    }
    for (const auto& t : mesh.textures) {
        // Casting width first keeps the product in size_t; 2 by 3 pixels need 24 bytes.
        Require(t.rgba.size() == static_cast<std::size_t>(t.width) * t.height * 4);
    }
    for (const auto& plane : world.planes) {
        Require(plane.polygon.size() >= 3);
        Require(Finite(plane.pose.position));
        for (const auto& c : plane.polygon) Require(std::isfinite(c.x) && std::isfinite(c.y));
    }
    float distance = 0;
    engine::Vector3 normal;
    const engine::Ray ray(world.phoneStart.position, world.phoneStart.zAxis());
    // A miss is fine; a hit at distance 0 is not.
    if (world.meshBvh->Raycast(ray, distance, normal)) Require(distance > 0 && Finite(normal));
}

}  // namespace fuzzing
