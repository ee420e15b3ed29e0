#pragma once
// GlMesh: triangles on the GPU: interleaved position, normal and uv (8 floats a vertex),
// 32-bit indices, in one vertex array. Needs a current context; destroy it while that
// context is current.

#include <cstdint>
#include <vector>

#include "gfx/GlVertexArray.h"

#include "engine/render/CameraImage.h"

namespace gfx {

using MeshVertex = engine::WorldVertex;

class GlMesh {
public:
    GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Upload(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices);
    void Draw() const;

private:
    GlVertexArray array_;
    int count_ = 0;
};

}  // namespace gfx
