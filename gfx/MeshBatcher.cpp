#include "gfx/MeshBatcher.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstring>

#include "gfx/Shaders.h"

namespace gfx {
namespace {

// Exact, unlike the engine's approximate comparisons: any move must reach the buffer.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

MeshBatcher::MeshBatcher()
    : program_(shaders::kColoredVertex, shaders::kArMeshFragment),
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

void MeshBatcher::Fill(const engine::DrawList& list) {
    entries_.clear();
    runs_.clear();
    vertices_.clear();
    indices_.clear();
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
    }
    array_.Bind();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_DYNAMIC_DRAW);
    uploads_ += list.meshes.size();
}

void MeshBatcher::Draw(const engine::DrawList& list, const TextureFor& textureFor) {
    if (!Unchanged(list)) Fill(list);
    const engine::Matrix4x4 viewProjection = list.projection * list.view;
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uMatrix"), 1, GL_FALSE, &viewProjection.m00);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    array_.Bind();
    for (const Run& run : runs_) {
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
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace gfx
