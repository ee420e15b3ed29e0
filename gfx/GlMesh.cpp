/*
 * Copies triangles into a vertex array's two buffers and draws them by index. The draw uses the
 * index count kept from the last upload, so a mesh never filled, or filled with no indices, draws
 * nothing.
 */
#include "gfx/GlMesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace gfx {

GlMesh::GlMesh()
    : array_(sizeof(MeshVertex),
             {{3, offsetof(MeshVertex, x)},
              {3, offsetof(MeshVertex, nx)},
              {2, offsetof(MeshVertex, u)}},
             /*indexed=*/true) {}

void GlMesh::Upload(const std::vector<MeshVertex>& vertices,
                    const std::vector<std::uint32_t>& indices) {
    array_.Bind();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // Binding the array also brought in its index buffer, so these indices land in this mesh's
    // own.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    count_ = static_cast<int>(indices.size());
}

void GlMesh::Draw() const {
    if (count_ == 0) return;
    array_.Bind();
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace gfx
