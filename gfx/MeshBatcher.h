#pragma once
// MeshBatcher: draws the AR meshes of a DrawList in a few draw calls instead of one a mesh.
// The meshes are put into world space once, each vertex with its mesh's colour, into one
// buffer; each run of neighbours that share blending and texture is one call, so the list's
// order (opaque first, transparent back to front) and its pixels stay as they were. The
// buffer is sent again only when a mesh, matrix, colour or texture in the list changed
// (the camera moving changes none of them). Construct, use and destroy it with the
// renderer's context current.
//
// Smooth edges: after the opaque meshes, a geometry shader finds the edges where a mesh's
// outline runs on screen (a fold between two faces, or a face without a neighbour) and
// draws a pixel-wide fringe outside each, fading with the distance from the edge, so a
// thin bar or a small ball shows no stair steps. Inside edges get nothing, which keeps
// the pass to a few pixels of the screen; the costly alternative, multisampling, would
// weigh on every pixel of the camera image.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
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
    // `width` x `height`: the viewport's pixels, which the fringe is measured in.
    void Draw(const engine::DrawList& list, const TextureFor& textureFor, int width, int height);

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
        // The run's triangles with their neighbours (opaque runs only), for the edges.
        std::uint32_t firstAdjacent = 0, adjacentCount = 0;
    };
    // A mesh's neighbour list, kept while the mesh is drawn.
    struct Adjacency {
        std::shared_ptr<const engine::Mesh> mesh;
        std::uint64_t version = 0;
        std::uint64_t used = 0;
        std::vector<std::uint32_t> indices;
    };

    bool Unchanged(const engine::DrawList& list) const;
    void Fill(const engine::DrawList& list);
    const std::vector<std::uint32_t>& AdjacencyOf(const std::shared_ptr<const engine::Mesh>& mesh);
    void DrawEdges(const TextureFor& textureFor, int width, int height);

    GlProgram program_;
    GlProgram edgeProgram_;
    GlVertexArray array_;
    std::vector<Entry> entries_;
    std::vector<Run> runs_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint32_t> adjacent_;  // after indices_ in the element buffer
    std::unordered_map<const engine::Mesh*, Adjacency> adjacency_;
    std::uint64_t fills_ = 0;
    engine::Matrix4x4 viewProjection_;
    std::uint64_t uploads_ = 0;
};

}  // namespace gfx
