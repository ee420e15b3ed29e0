#include "gfx/MeshBatcher.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstring>

#include "gfx/TriangleAdjacency.h"

namespace gfx {
namespace {

// Straight colour times a premultiplied texture, as the AR meshes have always been drawn.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    float a = vColor.a * t.a;
    fragColor = vec4(vColor.rgb * t.rgb * a, a);
})";

// The outline's fringe: for each edge of a triangle where the mesh folds away on screen
// (its neighbour's far corner lies on the same side as its own) or ends (no neighbour), a
// quad reaching a pixel outward. Of the two faces at a fold, the one whose corner lies
// farther from the edge draws it, so it is drawn once.
const char* kEdgeGeometry = R"(#version 330 core
layout(triangles_adjacency) in;
layout(triangle_strip, max_vertices = 12) out;
in vec2 vUv[];
in vec4 vColor[];
uniform vec2 uHalfViewport;
out vec2 gUv;
out vec4 gColor;
noperspective out float gOutside;
const float kReach = 1.0;
vec2 Screen(int i) { return gl_in[i].gl_Position.xy / gl_in[i].gl_Position.w * uHalfViewport; }
float Side(vec2 a, vec2 b, vec2 p) { vec2 u = b - a, v = p - a; return u.x * v.y - u.y * v.x; }
void Corner(int i, vec2 push, float outside) {
    vec4 p = gl_in[i].gl_Position;
    gl_Position = vec4(p.xy + push / uHalfViewport * p.w, p.zw);
    gUv = vUv[i];
    gColor = vColor[i];
    gOutside = outside;
    EmitVertex();
}
void Edge(int a, int neighbour, int b, int own) {
    vec2 sa = Screen(a), sb = Screen(b), so = Screen(own);
    if (distance(sa, sb) < 0.01) return;
    float mine = Side(sa, sb, so);
    bool open = gl_in[neighbour].gl_Position == gl_in[own].gl_Position;
    if (!open) {
        if (gl_in[neighbour].gl_Position.w <= 0.0) return;
        float theirs = Side(sa, sb, Screen(neighbour));
        if (mine * theirs < 0.0 || abs(theirs) > abs(mine)) return;
    }
    vec2 along = normalize(sb - sa);
    vec2 push = vec2(along.y, -along.x) * (mine > 0.0 ? kReach : -kReach);
    Corner(a, vec2(0.0), 0.0);
    Corner(a, push, kReach);
    Corner(b, vec2(0.0), 0.0);
    Corner(b, push, kReach);
    EndPrimitive();
}
void main() {
    for (int i = 0; i < 6; i += 2) if (gl_in[i].gl_Position.w <= 0.0) return;
    Edge(0, 1, 2, 4);
    Edge(2, 3, 4, 0);
    Edge(4, 5, 0, 2);
})";

// Full cover at the edge's pixel centres, none a pixel out: the steps of the edge blur
// into the background over about a pixel.
const char* kEdgeFragment = R"(#version 330 core
in vec2 gUv;
in vec4 gColor;
noperspective in float gOutside;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, gUv);
    float a = gColor.a * t.a * clamp(0.75 - 0.75 * gOutside, 0.0, 1.0);
    fragColor = vec4(gColor.rgb * t.rgb * a, a);
})";

// Exact, unlike the engine's approximate comparisons: any move must reach the buffer.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

MeshBatcher::MeshBatcher()
    : program_(kColoredVertexShader, kFragment),
      edgeProgram_(kColoredVertexShader, kEdgeGeometry, kEdgeFragment),
      array_(sizeof(Vertex),
             {{3, offsetof(Vertex, x)}, {2, offsetof(Vertex, u)}, {4, offsetof(Vertex, r)}},
             /*indexed=*/true) {}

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
    ++fills_;
    entries_.clear();
    runs_.clear();
    vertices_.clear();
    indices_.clear();
    adjacent_.clear();
    for (const engine::MeshDraw& d : list.meshes) {
        entries_.push_back(
            {d.mesh, d.mesh->version(), d.model, d.color, d.texture.get(), d.transparent});
        if (runs_.empty() || runs_.back().texture != d.texture.get() ||
            runs_.back().transparent != d.transparent) {
            runs_.push_back(
                {d.texture.get(), d.transparent, static_cast<std::uint32_t>(indices_.size()), 0});
        }
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        const auto& positions = d.mesh->vertices();
        const auto& uv = d.mesh->uv();
        const engine::Color c = d.color;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const engine::Vector3 p = d.model.MultiplyPoint3x4(positions[i]);
            const engine::Vector2 t = uv.empty() ? engine::Vector2::zero : uv[i];
            // The engine's uv has v up from the picture's bottom; textures hold rows top first.
            vertices_.push_back({p.x, p.y, p.z, t.x, 1.0f - t.y, c.r, c.g, c.b, c.a});
        }
        for (const int index : d.mesh->triangles())
            indices_.push_back(base + static_cast<std::uint32_t>(index));
        runs_.back().count = static_cast<std::uint32_t>(indices_.size()) - runs_.back().firstIndex;
        if (!d.transparent) {
            if (runs_.back().adjacentCount == 0)
                runs_.back().firstAdjacent = static_cast<std::uint32_t>(adjacent_.size());
            for (const std::uint32_t index : AdjacencyOf(d.mesh)) adjacent_.push_back(base + index);
            runs_.back().adjacentCount =
                static_cast<std::uint32_t>(adjacent_.size()) - runs_.back().firstAdjacent;
        }
    }
    std::erase_if(adjacency_, [this](const auto& e) { return e.second.used != fills_; });
    // The neighbour lists follow the triangle lists in the one element buffer.
    for (Run& run : runs_) run.firstAdjacent += static_cast<std::uint32_t>(indices_.size());
    indices_.insert(indices_.end(), adjacent_.begin(), adjacent_.end());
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
    viewProjection_ = list.projection * list.view;
    const engine::Matrix4x4& viewProjection = viewProjection_;
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uMatrix"), 1, GL_FALSE, &viewProjection.m00);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    array_.Bind();
    bool edgesDrawn = false;
    for (const Run& run : runs_) {
        if (run.transparent && !edgesDrawn) {
            // The opaque outlines blend over what lies behind them, not over glass in front.
            DrawEdges(textureFor, width, height);
            program_.Use();
            edgesDrawn = true;
        }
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
    if (!edgesDrawn) DrawEdges(textureFor, width, height);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void MeshBatcher::DrawEdges(const TextureFor& textureFor, int width, int height) {
    edgeProgram_.Use();
    const engine::Matrix4x4& viewProjection = viewProjection_;
    glUniformMatrix4fv(edgeProgram_.Uniform("uMatrix"), 1, GL_FALSE, &viewProjection.m00);
    glUniform2f(edgeProgram_.Uniform("uHalfViewport"), 0.5f * static_cast<float>(width),
                0.5f * static_cast<float>(height));
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    for (const Run& run : runs_) {
        if (run.transparent || run.adjacentCount == 0) continue;
        textureFor(run.texture).Bind();
        glDrawElements(GL_TRIANGLES_ADJACENCY, static_cast<GLsizei>(run.adjacentCount),
                       GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(run.firstAdjacent) *
                                               sizeof(std::uint32_t)));
    }
    glDepthFunc(GL_LESS);
}

}  // namespace gfx
