#pragma once
// MeshBatcher: draws the AR meshes of a DrawList in a few draw calls instead of one a mesh.
// The meshes are put into world space once, each vertex with its mesh's colour, into one
// buffer; each run of neighbours that share blending and texture is one call, so the list's
// order (opaque first, transparent back to front) and its pixels stay as they were. The
// buffer is sent again only when a mesh, matrix, colour or texture in the list changed
// (the camera moving changes none of them). Construct, use and destroy it with the
// renderer's context current.
//
// Smooth edges: after the opaque meshes, the edges where a mesh's outline runs on screen
// (a fold between two faces seen from this side of both, or a face without a neighbour)
// get a pixel-wide fringe outside, fading with the distance from the edge, so a thin bar
// or a small ball shows no stair steps. The edges are found on the CPU each frame from the
// neighbours kept at the last fill; inside edges get nothing, which keeps the pass to a
// few pixels of the screen. Multisampling would weigh on every pixel of the camera image,
// and a geometry shader runs on the CPU of a software renderer at far greater cost. A
// mesh that shows smaller than kMinOutline pixels across (a far marker) is left out: its
// steps are too small to see.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "gfx/GlProgram.h"
#include "gfx/GlTexture.h"
#include "gfx/GlVertexArray.h"

namespace gfx {

class MeshBatcher {
public:
    // Screen pixels of a mesh's radius below which its outline is not smoothed.
    static constexpr float kMinOutline = 4.0f;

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
    };
    // One side of a triangle of an opaque mesh: its corners `a`, `b`, the triangle's third
    // corner and the far corner of the neighbour across it (`own` again when it has none),
    // as indices into vertices_.
    struct Edge {
        std::uint32_t a, b, own, neighbour;
    };
    // An opaque mesh's edges and vertices, its centre and its largest half extent in world
    // space, which say how large it shows.
    struct Outline {
        std::size_t run;
        std::uint32_t firstEdge, edgeCount, firstVertex, vertexCount;
        engine::Vector3 centre;
        float radius;
    };
    // A vertex of the fringe, already in clip space.
    struct EdgeVertex {
        float x, y, z, w, u, v, r, g, b, a, outside;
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
    void DrawEdges(const engine::DrawList& list, const TextureFor& textureFor, int width,
                   int height);
    // Appends the fringe of `o` as seen through `viewProjection` on a `width` x `height`
    // viewport.
    void AddFringe(const Outline& o, int width, int height);

    GlProgram program_;
    GlProgram plainProgram_;  // runs without a texture
    std::unique_ptr<GlProgram> edgeProgram_;
    std::unique_ptr<GlVertexArray> edgeArray_;
    GlVertexArray array_;
    std::vector<Entry> entries_;
    std::vector<Run> runs_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Edge> edges_;
    std::vector<Outline> outlines_;
    // This frame's fringe, kept so that a warm frame allocates nothing.
    std::vector<engine::Vector4> clip_;  // of vertices_, for the outlines drawn
    std::vector<EdgeVertex> fringe_;
    std::vector<std::pair<std::size_t, std::uint32_t>> fringeRuns_;  // run, vertex count
    std::unordered_map<const engine::Mesh*, Adjacency> adjacency_;
    std::uint64_t fills_ = 0;
    engine::Matrix4x4 viewProjection_;
    std::uint64_t uploads_ = 0;
};

}  // namespace gfx
