#pragma once
// MeshBatcher: draws the AR meshes of a DrawList in a few draw calls instead of one a mesh.
// The meshes are put into world space once, each vertex with its mesh's colour, into one
// buffer; each run of neighbours that share blending and texture is one call, so the list's
// order (opaque first, transparent back to front) and its pixels stay as they were. The
// buffer is sent again only when a mesh, matrix, colour or texture in the list changed
// (the camera moving changes none of them). Construct, use and destroy it with the
// renderer's context current.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "gfx/GlProgram.h"
#include "gfx/GlTexture.h"
#include "gfx/GlVertexArray.h"

namespace gfx {

class MeshBatcher {
public:
    using TextureFor = std::function<const GlTexture&(const engine::Sprite*)>;

    // Throws std::runtime_error when the shaders do not build.
    MeshBatcher();
    MeshBatcher(const MeshBatcher&) = delete;
    MeshBatcher& operator=(const MeshBatcher&) = delete;

    // Draws list.meshes seen through the list's camera, depth tested; leaves blending off
    // and depth writes on. `textureFor` gives the texture of a sprite (null: plain colour).
    void Draw(const engine::DrawList& list, const TextureFor& textureFor);

    // Meshes sent to the GPU so far (all of a list's meshes each time it changed).
    std::uint64_t uploads() const { return uploads_; }

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    // What one mesh of the list looked like when the buffer was filled.
    struct Entry {
        std::shared_ptr<const engine::Mesh> mesh;
        std::uint64_t version = 0;
        engine::Matrix4x4 model;
        engine::Color color;
        const engine::Sprite* texture = nullptr;
        bool transparent = false;
    };
    struct Run {
        const engine::Sprite* texture;
        bool transparent;
        std::uint32_t firstIndex, count;
    };

    bool Unchanged(const engine::DrawList& list) const;
    void Fill(const engine::DrawList& list);

    GlProgram program_;
    GlVertexArray array_;
    std::vector<Entry> entries_;
    std::vector<Run> runs_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint64_t uploads_ = 0;
};

}  // namespace gfx
