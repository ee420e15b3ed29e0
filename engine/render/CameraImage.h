#pragma once
// CameraImage: what the phone's camera sees, as plain data a renderer draws under the app:
// the world's surfaces as meshes, each lit and covered by a procedural surface, and where
// the phone truly is. The projection is the AR session's (vertical field of view, the
// screen's aspect), so the world and the AR content agree. No GPU types.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The pictures a world's surface may show (a renderer makes them).
enum class Surface { Plaster, Wood, Tiles, Cardboard, Painted };

struct WorldVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;  // metres along the surface, so textures keep their scale
};

// One solid or plane: triangles facing outwards by the right-hand rule.
struct WorldPart {
    std::vector<WorldVertex> vertices;
    std::vector<std::uint32_t> indices;
    Color color;
    Surface surface = Surface::Plaster;
    bool plane = false;  // drawn after the solids, a little behind, so it never fights a face
    Vector3 centre;
};

// A world's parts; built once per world, so its address names it.
struct CameraWorld {
    std::vector<WorldPart> parts;
};

struct CameraImage {
    const CameraWorld* world = nullptr;
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.05f;
    float farClip = 100.0f;
};

}  // namespace engine
