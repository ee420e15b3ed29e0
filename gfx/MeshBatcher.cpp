/*
 * Draws a list's meshes from one shared buffer of world-space vertices, refilled only when the
 * list differs from the one it was built from. Draw compares, refills if needed, then issues one
 * call per run; between the opaque and the transparent runs it lays a thin blended fringe along
 * the opaque outlines. Fill also prepares the edges and bounds that this fringe pass reads, so
 * runs, outlines and edges index into the same fill and must be rebuilt together. The fringe
 * itself depends on the camera and is rebuilt on each Draw.
 */
#include "gfx/MeshBatcher.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/math/Vector4.h"
#include "gfx/Shaders.h"
#include "gfx/TriangleAdjacency.h"

namespace gfx {
namespace {

// Exact, unlike the engine's approximate comparisons: any move must reach the buffer.
template <class T>
bool Same(const T& a, const T& b) {
    // Compares bytes, so 0.0 and -0.0 count as different, which costs at most a needless refill,
    // while a NaN with the same bits counts as equal and doesn't force one every frame.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

MeshBatcher::MeshBatcher()
    : program_(shaders::kColoredVertex, shaders::kArMeshFragment),
      plainProgram_(shaders::kColoredVertex, shaders::kArMeshPlainFragment),

      array_(sizeof(Vertex),
             {{3, offsetof(Vertex, x)}, {2, offsetof(Vertex, u)}, {4, offsetof(Vertex, r)}},
             /*indexed=*/true) {}

// Compares position by position, so the same meshes in another order count as a change. Each entry
// shares ownership of its mesh, so a new mesh can't turn up at a remembered mesh's address and
// pass for it.
bool MeshBatcher::Unchanged(const engine::DrawList& list) const {
    if (list.meshes.size() != entries_.size()) return false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const engine::MeshDraw& d = list.meshes[i];
        const Entry& e = entries_[i];
        if (d.mesh != e.mesh || d.mesh->version() != e.version || d.texture.get() != e.texture ||
            d.transparent != e.transparent || !Same(d.model, e.model) || !Same(d.color, e.color))
            return false;
    }
    return true;
}

const std::vector<std::uint32_t>& MeshBatcher::AdjacencyOf(
    const std::shared_ptr<const engine::Mesh>& mesh) {
    // A new slot has a null mesh and so fails the test below, which computes its list. An edited
    // mesh is caught by its version. The reference returned stays good until the slot is
    // recomputed or erased at the end of Fill.
    Adjacency& a = adjacency_[mesh.get()];
    if (a.mesh != mesh || a.version != mesh->version()) {
        a.mesh = mesh;
        a.version = mesh->version();
        a.indices = TriangleAdjacency(*mesh);
    }
    a.used = fills_;
    return a.indices;
}

void MeshBatcher::Fill(const engine::DrawList& list) {
    // Numbers this fill; AdjacencyOf stamps the slots it hands out with it, and the sweep near the
    // end drops those with an older stamp.
    ++fills_;
    entries_.clear();
    runs_.clear();
    vertices_.clear();
    indices_.clear();
    edges_.clear();
    outlines_.clear();
    for (const engine::MeshDraw& d : list.meshes) {
        entries_.push_back(
            {d.mesh, d.mesh->version(), d.model, d.color, d.texture.get(), d.transparent});
        // Only neighbours merge, so the list's order is kept: textures A, A, B, A give three runs,
        // not two.
        if (runs_.empty() || runs_.back().texture != d.texture.get() ||
            runs_.back().transparent != d.transparent) {
            runs_.push_back(
                {d.texture.get(), d.transparent, static_cast<std::uint32_t>(indices_.size()), 0});
        }
        // Mesh indices count from the mesh's own first vertex. Adding base moves them into the
        // shared buffer: after a mesh of 24 vertices, index 2 of the next becomes 26.
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        const auto& positions = d.mesh->vertices();
        const auto& uv = d.mesh->uv();
        const engine::Color c = d.color;
        // The box starts inside out, so the first vertex sets both corners.
        engine::Vector3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const engine::Vector3 p = d.model.MultiplyPoint3x4(positions[i]);
            const engine::Vector2 t = uv.empty() ? engine::Vector2::zero : uv[i];
            // The engine's uv has v up from the picture's bottom; textures hold rows top first.
            vertices_.push_back({p.x, p.y, p.z, t.x, 1.0f - t.y, c.r, c.g, c.b, c.a});
            low = engine::Vector3::Min(low, p);
            high = engine::Vector3::Max(high, p);
        }
        for (const int index : d.mesh->triangles())
            indices_.push_back(base + static_cast<std::uint32_t>(index));
        // Recomputed after each mesh, so a run that takes in another mesh grows to cover it.
        runs_.back().count = static_cast<std::uint32_t>(indices_.size()) - runs_.back().firstIndex;
        if (!d.transparent && !positions.empty()) {
            const auto first = static_cast<std::uint32_t>(edges_.size());
            const std::vector<std::uint32_t>& adjacent = AdjacencyOf(d.mesh);
            // Six a triangle: corner, neighbour across the next side, corner, …
            for (std::size_t t = 0; t + 6 <= adjacent.size(); t += 6) {
                // For corners at 0, 2, 4 and neighbours at 1, 3, 5, e = 0 gives side 0-2 with own
                // corner 4 and neighbour 1; e = 2 wraps round to side 4-0 with own corner 2 and
                // neighbour 5.
                for (std::size_t e = 0; e < 3; ++e) {
                    edges_.push_back(
                        {base + adjacent[t + 2 * e], base + adjacent[t + (2 * e + 2) % 6],
                         base + adjacent[t + (2 * e + 4) % 6], base + adjacent[t + 2 * e + 1]});
                }
            }
            // The radius is half the longest side of the world-space box: a 2 by 1 by 1 box gives
            // 1.
            outlines_.push_back(
                {runs_.size() - 1, first, static_cast<std::uint32_t>(edges_.size()) - first, base,
                 static_cast<std::uint32_t>(positions.size()), (low + high) * 0.5f,
                 0.5f * std::max({high.x - low.x, high.y - low.y, high.z - low.z})});
        }
    }
    // Drops the meshes this fill did not ask for; otherwise their shared pointers would keep them
    // alive.
    std::erase_if(adjacency_, [this](const auto& e) { return e.second.used != fills_; });
    array_.Bind();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_DYNAMIC_DRAW);
    uploads_ += list.meshes.size();
}

void MeshBatcher::Draw(const engine::DrawList& list, const TextureFor& textureFor, int width,
                       int height) {
    if (!Unchanged(list)) Fill(list);
    // Vertices are already in world space, so this one matrix serves every mesh. It is kept in a
    // member because AddFringe projects with it too.
    viewProjection_ = list.projection * list.view;
    const engine::Matrix4x4& viewProjection = viewProjection_;
    // Uniform values belong to a program, so both need the matrix before the runs switch between
    // them.
    for (const GlProgram* p : {&program_, &plainProgram_}) {
        p->Use();
        glUniformMatrix4fv(p->Uniform("uMatrix"), 1, GL_FALSE, &viewProjection.m00);
    }
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    array_.Bind();
    bool edgesDrawn = false;
    for (const Run& run : runs_) {
        if (run.transparent && !edgesDrawn) {
            // The opaque outlines blend over what lies behind them, not over glass in front.
            DrawEdges(list, textureFor, width, height);
            edgesDrawn = true;
        }
        (run.texture ? program_ : plainProgram_).Use();
        // Transparent meshes blend and leave the depth buffer to the opaque ones.
        if (run.transparent) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        textureFor(run.texture).Bind();
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(run.firstIndex) *
                                               sizeof(std::uint32_t)));
    }
    // Reached with no transparent run in the list, when the loop never had cause to draw the
    // outlines.
    if (!edgesDrawn) DrawEdges(list, textureFor, width, height);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void MeshBatcher::DrawEdges(const engine::DrawList& list, const TextureFor& textureFor, int width,
                            int height) {
    // Pixels per metre at a metre's depth.
    const float scale = list.projection.m11 * 0.5f * static_cast<float>(height);
    fringe_.clear();
    fringeRuns_.clear();
    // Sized for all vertices, but AddFringe refreshes only the range of the outline it works on;
    // other entries may be left from an earlier frame.
    clip_.resize(vertices_.size());
    for (const Outline& o : outlines_) {
        // The view looks down negative z, so this is the distance ahead of the camera. With radius
        // 0.05, scale 1000 and depth 20 the mesh shows 2.5 pixels and is skipped. Testing depth
        // against the radius first also keeps the division away from zero.
        const float depth = -list.view.MultiplyPoint3x4(o.centre).z;
        // Crossing the camera or in front of it at a size that shows steps.
        if (depth > o.radius && o.radius * scale / depth < kMinOutline) continue;
        const auto before = static_cast<std::uint32_t>(fringe_.size());
        AddFringe(o, width, height);
        const auto added = static_cast<std::uint32_t>(fringe_.size()) - before;
        if (added == 0) continue;
        // Outlines follow the order of the runs, so those of one run are adjacent and can share a
        // draw call.
        if (!fringeRuns_.empty() && fringeRuns_.back().first == o.run) {
            fringeRuns_.back().second += added;
        } else {
            fringeRuns_.emplace_back(o.run, added);
        }
    }
    if (fringe_.empty()) return;
    // Made at the first outline: a list without AR meshes compiles nothing for it.
    if (!edgeProgram_) {
        edgeProgram_ =
            std::make_unique<GlProgram>(shaders::kArEdgeVertex, shaders::kArEdgeFragment);
        edgeArray_ = std::make_unique<GlVertexArray>(
            sizeof(EdgeVertex),
            std::initializer_list<GlVertexArray::Attribute>{{4, offsetof(EdgeVertex, x)},
                                                            {2, offsetof(EdgeVertex, u)},
                                                            {4, offsetof(EdgeVertex, r)},
                                                            {1, offsetof(EdgeVertex, outside)}},
            /*indexed=*/false);
    }
    edgeProgram_->Use();
    edgeArray_->Bind();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(fringe_.size() * sizeof(EdgeVertex)),
                 fringe_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // The fringe keeps the depth of its edge, so a fragment at just the depth the mesh wrote must
    // still pass.
    glDepthFunc(GL_LEQUAL);
    // Fringe vertices lie in the order of fringeRuns_, so a running sum finds each start: counts
    // 12 and 6 start at 0 and 12.
    GLint first = 0;
    for (const auto& [run, count] : fringeRuns_) {
        textureFor(runs_[run].texture).Bind();
        glDrawArrays(GL_TRIANGLES, first, static_cast<GLsizei>(count));
        first += static_cast<GLint>(count);
    }
    // Puts back what the transparent runs still to come rely on: the plain depth test and the mesh
    // array.
    glDepthFunc(GL_LESS);
    array_.Bind();
}

void MeshBatcher::AddFringe(const Outline& o, int width, int height) {
    constexpr float kReach = 1.0f;  // pixels
    const float halfW = 0.5f * static_cast<float>(width), halfH = 0.5f * static_cast<float>(height);
    for (std::uint32_t i = o.firstVertex; i < o.firstVertex + o.vertexCount; ++i) {
        const Vertex& v = vertices_[i];
        clip_[i] = viewProjection_ * engine::Vector4{v.x, v.y, v.z, 1};
    }
    // Gives pixels from the viewport's centre. It divides by w, so callers check first that w is
    // positive.
    auto screen = [&](std::uint32_t i) {
        const engine::Vector4& c = clip_[i];
        return engine::Vector2{c.x / c.w * halfW, c.y / c.w * halfH};
    };
    // The cross product: positive when p lies left of the line from a to b. Its size is the edge's
    // length times p's distance from it, so for one edge the sizes compare distances.
    auto side = [](engine::Vector2 a, engine::Vector2 b, engine::Vector2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    for (std::uint32_t k = o.firstEdge; k < o.firstEdge + o.edgeCount; ++k) {
        const Edge& e = edges_[k];
        if (clip_[e.a].w <= 0 || clip_[e.b].w <= 0 || clip_[e.own].w <= 0) continue;
        const engine::Vector2 sa = screen(e.a), sb = screen(e.b);
        // Under a pixel long (a thin bar's end ring) it shows no step to smooth.
        if ((sb - sa).sqrMagnitude() < 1.0f) continue;
        const float mine = side(sa, sb, screen(e.own));
        // A fold seen from outside: both faces lie on one side of the edge on screen. Of
        // the two, the face whose corner lies farther from the edge draws it, once.
        if (e.neighbour != e.own) {
            if (clip_[e.neighbour].w <= 0) continue;
            // With mine 30 and theirs -12 the faces lie on opposite sides and the edge is inside
            // the mesh, so it is skipped. With 30 and 12 this face draws it, and the neighbour's
            // own copy of the edge, seeing 12 and 30, does not.
            const float theirs = side(sa, sb, screen(e.neighbour));
            if (mine * theirs < 0 || std::abs(theirs) > std::abs(mine)) continue;
        }
        const engine::Vector2 along = (sb - sa).normalized();
        const float out = mine > 0 ? kReach : -kReach;
        // Points away from the triangle. For an edge running right with the triangle above, mine
        // is positive and the push is one pixel down. Dividing by the half sizes turns pixels into
        // normalized device units.
        const engine::Vector2 push{along.y * out / halfW, -along.x * out / halfH};
        auto corner = [&](std::uint32_t i, bool pushed) {
            const Vertex& v = vertices_[i];
            const engine::Vector4& c = clip_[i];
            // Multiplied by w to cancel the later perspective divide, so the fringe stays one
            // pixel wide at any depth.
            const float dx = pushed ? push.x * c.w : 0, dy = pushed ? push.y * c.w : 0;
            fringe_.push_back({c.x + dx, c.y + dy, c.z, c.w, v.u, v.v, v.r, v.g, v.b, v.a,
                               pushed ? kReach : 0.0f});
        };
        // Two triangles make the strip between the edge and its pushed copy; the last value runs
        // from 0 on the edge to kReach at the rim.
        corner(e.a, false);
        corner(e.a, true);
        corner(e.b, false);
        corner(e.b, false);
        corner(e.a, true);
        corner(e.b, true);
    }
}

}  // namespace gfx
