#pragma once
// WorldMesh: the triangles of a world read from a 3D file (glTF, OBJ), already in world
// space (node transforms applied) and in the engine's axes. Drawn as the camera image,
// searched by hit tests (MeshBvh) and for planes (PlaneFinder), written by WorldExport.
//
// Plain data. Every part's indices come in threes and lie within its vertices; a vertex's
// normal has unit length; by the right-hand rule in world coordinates each triangle turns
// towards its vertices' normals (the side it is seen from). A material's texture is an
// index into `textures` or -1. Any thread.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace platform::ar {

// A picture in straight-alpha RGBA8, rows top to bottom (v = 0 at the top row).
struct WorldTexture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct WorldMaterial {
    std::string name;
    engine::Color baseColor{1.0f, 1.0f, 1.0f, 1.0f};
    int texture = -1;
};

struct WorldMeshVertex {
    engine::Vector3 position;
    engine::Vector3 normal;
    engine::Vector2 uv;
};

// Triangles of one material.
struct WorldMeshPart {
    int material = 0;
    std::vector<WorldMeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

struct WorldMesh {
    std::vector<WorldMeshPart> parts;
    std::vector<WorldMaterial> materials;
    std::vector<WorldTexture> textures;

    std::size_t TriangleCount() const {
        std::size_t n = 0;
        for (const WorldMeshPart& p : parts) n += p.indices.size() / 3;
        return n;
    }
    bool empty() const { return TriangleCount() == 0; }
};

}  // namespace platform::ar
