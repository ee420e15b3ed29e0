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

// One solid or plane: triangles facing outwards by the right-hand rule. A piece of a 3D
// file's mesh instead shows its own picture (or none) in its own colour, from both sides,
// and is skipped when its bounds lie out of view.
struct WorldPart {
    std::vector<WorldVertex> vertices;
    std::vector<std::uint32_t> indices;
    Color color;
    Surface surface = Surface::Plaster;
    bool plane = false;  // drawn after the solids, a little behind, so it never fights a face
    Vector3 centre;
    bool fromFile = false;
    int picture = -1;  // into CameraWorld::pictures; -1: plain colour
    Vector3 min{}, max{};
};

// A picture of a 3D file: RGBA8 with straight alpha, rows top to bottom (v = 0 at the top).
struct WorldPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// A world's parts; built once per world, so its address names it.
struct CameraWorld {
    std::vector<WorldPart> parts;
    std::vector<WorldPicture> pictures;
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
