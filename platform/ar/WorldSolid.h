#pragma once
// WorldSolid: a solid object of the virtual world (a box or an upright cylinder), drawn by
// the desktop simulator and seen by the simulated engine's depth sensing: a hit test that
// meets its surface gives a hit without a trackable. Plain value type, any thread.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace platform::ar {

enum class WorldSolidShape { Box, Cylinder };

struct WorldSolid {
    std::string name;
    WorldSolidShape shape = WorldSolidShape::Box;
    engine::Vector3 center;       // centre of the box, or of the cylinder's axis
    engine::Quaternion rotation;  // the cylinder's axis is its local y
    engine::Vector3 size;         // box: full size along its local axes
    float radius = 0.0f;          // cylinder
    float height = 0.0f;          // cylinder, along its axis
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};

    // Where `ray` enters the solid from outside: true with the distance along the ray
    // (> 0) and the outward unit normal of the surface there. A ray that starts inside
    // the solid, misses it or has a zero direction gives false.
    bool Raycast(const engine::Ray& ray, float& distance, engine::Vector3& normal) const;
};

}  // namespace platform::ar
